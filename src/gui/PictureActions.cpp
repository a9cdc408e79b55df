#include "gui/PictureActions.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QImage>
#include <QMessageBox>

#include "engine/PictureSize.h"
#include "gui/ControlPanel.h"
#include "imagefile/WholeFile.h"

namespace veltrane {

namespace {

constexpr int32_t kMostAutoAntialias = 3;

// The size and anti-aliasing, asked before the file's name.
std::optional<std::pair<int32_t, bool>> AskSize(QWidget* Parent, QSize Picture) {
  QDialog Dialog(Parent);
  Dialog.setWindowTitle(QObject::tr("Save picture"));
  auto* Size = new QComboBox(&Dialog);
  for (const int32_t Scale : {1, 2, 4}) {
    Size->addItem(QObject::tr("%1× (%2 × %3 pixels)")
                      .arg(Scale)
                      .arg(Picture.width() * Scale)
                      .arg(Picture.height() * Scale),
                  Scale);
  }
  auto* Smooth = new QCheckBox(QObject::tr("Anti-aliased"), &Dialog);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
  QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
  QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
  auto* Form = new QFormLayout(&Dialog);
  Form->addRow(QObject::tr("Size:"), Size);
  Form->addRow(Smooth);
  Form->addRow(Buttons);
  if (Dialog.exec() != QDialog::Accepted) return std::nullopt;
  return std::make_pair(Size->currentData().toInt(), Smooth->isChecked());
}

// The platform's dialogs: the size, then the file, whose dialog asks before
// it replaces a file.
std::optional<TSaveChoice> AskSaveWithDialogs(QWidget* Parent, QSize Picture) {
  const auto Size = AskSize(Parent, Picture);
  if (!Size) return std::nullopt;
  QString Filter = QObject::tr("PNG picture (*.png)");
  const QString Path = QFileDialog::getSaveFileName(
      Parent, QObject::tr("Save picture"), QObject::tr("surface.png"),
      QObject::tr("PNG picture (*.png);;BMP picture (*.bmp);;PPM picture (*.ppm);;"
                  "SVG picture (*.svg)"),
      &Filter);
  if (Path.isEmpty()) return std::nullopt;
  // The type chosen names the format when the name has no extension of one.
  QString Named = Path;
  if (!ImageFormatOf(Named.toStdString())) Named += "." + Filter.section("*.", 1).left(3);
  return TSaveChoice{Named, Size->first, Size->second};
}

void ShowErrorBox(const QString& Message) {
  QMessageBox::critical(QApplication::activeWindow(), QObject::tr("Veltrane"), Message);
}

}  // namespace

TPictureActions::TPictureActions(TControl_Panel& Panel, TImageView& Image, TPictureDialogs Dialogs)
    : QObject(&Image),
      control_panel_(Panel),
      image_(Image),
      dialogs_(std::move(Dialogs)),
      panel_(Panel.PanelState()) {
  if (!dialogs_.AskSave) dialogs_.AskSave = AskSaveWithDialogs;
  if (!dialogs_.ShowError) dialogs_.ShowError = ShowErrorBox;
  save_ = new QAction(tr("Save picture…"), &Image);
  save_->setShortcut(QKeySequence::Save);
  copy_ = new QAction(tr("Copy picture"), &Image);
  copy_->setShortcut(QKeySequence::Copy);
  for (QAction* Action : {save_, copy_}) {
    Action->setShortcutContext(Qt::WindowShortcut);
    Image.addAction(Action);
  }
  auto* separator = new QAction(&Image);
  separator->setSeparator(true);
  Image.addAction(separator);
  exact_ = new QAction(tr("Exact occlusion"), &Image);
  exact_->setCheckable(true);
  exact_->setChecked(Panel.Occlusion() == TOcclusion::Exact);
  Image.addAction(exact_);
  Image.setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(save_, &QAction::triggered, this, &TPictureActions::AskAndSave);
  connect(copy_, &QAction::triggered, this, &TPictureActions::Copy);
  connect(exact_, &QAction::toggled, this, &TPictureActions::SetExactOcclusion);
  connect(&Panel, &TControl_Panel::HandlerStarted, this,
          [this](const QString& Handler, const TPanelState& State) {
            if (Handler != "Plocha" && Handler != "Sroubuj") return;
            panel_ = State;
            progressive_ = Handler == "Sroubuj";
          });
}

TPictureRequest TPictureActions::RequestFor(const TSaveChoice& Choice) const {
  const QImage Picture = image_.Picture();
  TPictureRequest Request;
  Request.Width = Picture.width() * Choice.Scale;
  Request.Height = Picture.height() * Choice.Scale;
  Request.Format = ImageFormatOf(Choice.Path.toStdString()).value_or(EImageFormat::Png);
  Request.Progressive = progressive_;
  Request.Occlusion = control_panel_.Occlusion();
  const int32_t Longest = std::max(Request.Width, Request.Height);
  if (Choice.Antialiased && Request.Format != EImageFormat::Svg && Longest > 0)
    Request.Antialias = std::clamp(kLargestPictureSide / Longest, 1, kMostAutoAntialias);
  return Request;
}

void TPictureActions::AskAndSave() {
  const std::optional<TSaveChoice> Choice =
      dialogs_.AskSave(image_.window(), image_.Picture().size());
  if (Choice) Save(*Choice);
}

void TPictureActions::Save(const TSaveChoice& Choice) {
  if (!ImageFormatOf(Choice.Path.toStdString())) {
    dialogs_.ShowError(
        tr("The picture was not saved: \"%1\" does not end in .png, .bmp, .ppm or .svg")
            .arg(Choice.Path));
    return;
  }
  try {
    const std::string Bytes = RenderPictureFile(panel_, RequestFor(Choice));
    WriteWholeFile(QFile::encodeName(Choice.Path).toStdString(), Bytes);
  } catch (const std::exception& Error) {
    dialogs_.ShowError(tr("The picture was not saved: %1").arg(QString::fromUtf8(Error.what())));
  }
}

// The picture is drawn again as the handler that made it draws it: the
// progressive rendering by Start, with its pause, or the whole surface.
void TPictureActions::SetExactOcclusion(bool Exact) {
  control_panel_.SetOcclusion(Exact ? TOcclusion::Exact : TOcclusion::Painter);
  if (progressive_) {
    control_panel_.Sroubuj();
  } else {
    control_panel_.Plocha();
  }
}

// The picture as it stands on screen, in its own pixels.
void TPictureActions::Copy() {
  QImage Picture = image_.Picture().copy();
  if (Picture.isNull()) return;
  QApplication::clipboard()->setImage(Picture);
}

}  // namespace veltrane
