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
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QImage>
#include <QSignalBlocker>

#include "gui/ControlPanel.h"
#include "gui/ErrorDisplay.h"
#include "gui/RememberedChoices.h"
#include "imagefile/WholeFile.h"
#include "output/PictureSize.h"

namespace veltrane {

namespace {

constexpr int32_t kMostAutoAntialias = 3;

// The size and anti-aliasing, asked before the file's name; the dialog
// opens with the choices made last time.
std::optional<std::pair<int32_t, bool>> AskSize(QWidget* Parent, QSize Picture) {
  const TPictureChoice remembered = RememberedPictureChoice();
  QDialog dialog(Parent);
  dialog.setWindowTitle(QObject::tr("Save picture"));
  auto* size = new QComboBox(&dialog);
  for (const int32_t scale : {1, 2, 4}) {
    size->addItem(QObject::tr("%1× (%2 × %3 pixels)")
                      .arg(scale)
                      .arg(Picture.width() * scale)
                      .arg(Picture.height() * scale),
                  scale);
  }
  size->setCurrentIndex(size->findData(remembered.Scale));
  auto* smooth = new QCheckBox(QObject::tr("Anti-aliased"), &dialog);
  smooth->setChecked(remembered.Antialiased);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* form = new QFormLayout(&dialog);
  form->addRow(QObject::tr("Size:"), size);
  form->addRow(smooth);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  RememberPictureChoice({.Scale = size->currentData().toInt(), .Antialiased = smooth->isChecked()});
  return std::make_pair(size->currentData().toInt(), smooth->isChecked());
}

// The platform's dialogs: the size, then the file, whose dialog asks before
// it replaces a file.
std::optional<TSaveChoice> AskSaveWithDialogs(QWidget* Parent, QSize Picture) {
  const auto size = AskSize(Parent, Picture);
  if (!size) return std::nullopt;
  QString filter = QObject::tr("PNG picture (*.png)");
  const QString path = QFileDialog::getSaveFileName(
      Parent, QObject::tr("Save picture"),
      QDir(RememberedFolder()).filePath(QObject::tr("surface.png")),
      QObject::tr("PNG picture (*.png);;BMP picture (*.bmp);;PPM picture (*.ppm);;"
                  "SVG picture (*.svg)"),
      &filter);
  if (path.isEmpty()) return std::nullopt;
  RememberFolderOf(path);
  // The type chosen names the format when the name has no extension of one.
  QString named = path;
  if (!ImageFormatOf(named.toStdString())) named += "." + filter.section("*.", 1).left(3);
  return TSaveChoice{named, size->first, size->second};
}

}  // namespace

TPictureActions::TPictureActions(TControl_Panel& Panel, TImageView& Image, TPictureDialogs Dialogs)
    : QObject(&Image),
      control_panel_(Panel),
      image_(Image),
      dialogs_(std::move(Dialogs)),
      scene_(Panel.SceneState()) {
  if (!dialogs_.AskSave) dialogs_.AskSave = AskSaveWithDialogs;
  if (!dialogs_.ShowError) {
    dialogs_.ShowError = [](const QString& Message) {
      ShowErrorBox(QApplication::activeWindow(), Message);
    };
  }
  save_ = new QAction(tr("Save picture…"), &Image);
  // Ctrl+S in either window saves the panel file; a picture is exported.
  save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  copy_ = new QAction(tr("Copy picture"), &Image);
  copy_->setShortcuts(QKeySequence::Copy);
  for (QAction* action : {save_, copy_}) {
    action->setShortcutContext(Qt::WindowShortcut);
    Image.addAction(action);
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
  // The item follows the occlusion set elsewhere (a panel file opened)
  // without drawing again: whoever set it draws.
  connect(&Panel, &TControl_Panel::OcclusionChanged, this, [this](TOcclusion Occlusion) {
    const QSignalBlocker blocker(exact_);
    exact_->setChecked(Occlusion == TOcclusion::Exact);
  });
  connect(&Panel, &TControl_Panel::HandlerStarted, this, [this](const QString& Handler) {
    if (Handler != "Plocha" && Handler != "Sroubuj") return;
    scene_ = control_panel_.SceneState();
    progressive_ = Handler == "Sroubuj";
  });
}

TPictureRequest TPictureActions::RequestFor(const TSaveChoice& Choice) const {
  const QImage picture = image_.Picture();
  TPictureRequest request;
  request.Width = picture.width() * Choice.Scale;
  request.Height = picture.height() * Choice.Scale;
  request.Format = ImageFormatOf(Choice.Path.toStdString()).value_or(TImageFormat::Png);
  request.Progressive = progressive_;
  request.Occlusion = control_panel_.Occlusion();
  const int32_t longest = std::max(request.Width, request.Height);
  if (Choice.Antialiased && request.Format != TImageFormat::Svg && longest > 0)
    request.Antialias = std::clamp(kLargestPictureSide / longest, 1, kMostAutoAntialias);
  return request;
}

void TPictureActions::AskAndSave() {
  const std::optional<TSaveChoice> choice =
      dialogs_.AskSave(image_.window(), image_.Picture().size());
  if (choice) Save(*choice);
}

void TPictureActions::Save(const TSaveChoice& Choice) {
  if (!ImageFormatOf(Choice.Path.toStdString())) {
    dialogs_.ShowError(
        tr("The picture was not saved: \"%1\" does not end in .png, .bmp, .ppm or .svg")
            .arg(Choice.Path));
    return;
  }
  try {
    const std::string bytes = RenderPictureFile(scene_, RequestFor(Choice));
    // The file dialog has asked before a file already there is replaced.
    WriteWholeFile(QFile::encodeName(Choice.Path).toStdString(), bytes, TReplace::EvenReadOnly);
  } catch (const std::exception& error) {
    dialogs_.ShowError(tr("The picture was not saved: %1").arg(QString::fromUtf8(error.what())));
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
  QImage picture = image_.Picture().copy();
  if (picture.isNull()) return;
  QApplication::clipboard()->setImage(picture);
}

}  // namespace veltrane
