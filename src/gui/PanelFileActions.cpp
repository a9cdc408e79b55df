/*
 * Joins the two windows to panel files on disk and guards the panel's unsaved changes. One
 * snapshot, saved_, is the measure: it is taken at construction and again after each open or save
 * that succeeds. Open, the exit guard and the view window's close event go through MayDiscard,
 * which may itself run Save and from there SaveAs. A failed read or write ends in ShowError and a
 * false result, not in an exception. The view window must exist before construction, since the
 * actions, the picture's menu and the event filter attach to it.
 */
#include "gui/PanelFileActions.h"

#include <exception>
#include <utility>

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QVBoxLayout>

#include "calcul/LanguageSummary.h"
#include "gui/ControlPanel.h"
#include "gui/ExampleList.h"
#include "gui/FormulaCheckWindow.h"
#include "gui/RememberedChoices.h"
#include "imagefile/WholeFile.h"
#include "panel/PanelFields.h"
#include "panel/PanelFile.h"

namespace veltrane {

namespace {

const QString kFilter = QString("Veltrane panels (*%1)").arg(kPanelFileExtension);

// The dialogs open where the last file was opened or saved, unless the
// panel has a file of its own.
QString AskWithDialog(bool ForSaving, const QString& Suggested) {
  const QString start = Suggested.isEmpty() ? RememberedFolder() : Suggested;
  QString path = ForSaving
                     ? QFileDialog::getSaveFileName(nullptr, "Save the panel as", start, kFilter)
                     : QFileDialog::getOpenFileName(nullptr, "Open a panel", start, kFilter);
  // A cancelled dialog gives an empty path and leaves the remembered folder alone.
  if (!path.isEmpty()) RememberFolderOf(path);
  return path;
}

// The text as it is laid out, line for line, in a fixed-pitch face: the
// formula help's columns stay aligned, and no word is left alone on a line
// by wrapping it again.
void ShowInBox(const QString& Title, const QString& Text) {
  QDialog box;
  box.setObjectName("TextBox");
  box.setWindowTitle(Title);
  auto* label = new QLabel(Text, &box);
  label->setObjectName("Text");
  label->setTextFormat(Qt::PlainText);
  label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(label);
  layout->addWidget(buttons);
  // exec() returns only when the box is closed, so the box can live on the stack and take its
  // children with it.
  box.exec();
}

std::string LocalPath(const QString& Path) {
  return QFile::encodeName(Path).toStdString();
}

// A text longer than its control holds would be cut when set: such a file
// is refused rather than taken in part.
void RefuseTextsTooLong(const TPanelFile& File, const QString& Path) {
  for (const TPanelField& field : kPanelFields) {
    const qsizetype length = QString::fromStdString(File.Panel.*field.Text).size();
    // The limit is that of a fresh QLineEdit, and the length is counted as it counts, in UTF-16
    // units after decoding: "é" is two bytes in UTF-8 but one here.
    if (length > QLineEdit().maxLength()) {
      throw EPanelFileError("\"" + LocalPath(Path) + "\": the text of \"" + field.Key +
                            "\" is longer than its field holds");
    }
  }
}

}  // namespace

TPanelFileActions::TPanelFileActions(TControl_Panel& Panel, TAskPath AskPath, TShowText ShowText)
    : QObject(&Panel),
      panel_(Panel),
      ask_path_(AskPath ? std::move(AskPath) : AskWithDialog),
      show_text_(ShowText ? std::move(ShowText) : ShowInBox),
      saved_(SnapshotOf(Panel)) {
  open_ = AddAction("&Open...", QKeySequence::Open, [this] { Open(); });
  save_ = AddAction("&Save", QKeySequence::Save, [this] { Save(); });
  save_as_ = AddAction("Save &As...", QKeySequence("Ctrl+Shift+S"), [this] { SaveAs(); });
  // The platform's own Save As keys too, where they are others.
  QList<QKeySequence> saveAsKeys = save_as_->shortcuts();
  for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::SaveAs))
    if (!saveAsKeys.contains(keys)) saveAsKeys << keys;
  save_as_->setShortcuts(saveAsKeys);
  animate_ = new QAction(QString("&Animate t\u2026"), this);
  connect(animate_, &QAction::triggered, this, &TPanelFileActions::ShowAnimateWindow);
  help_ = new QAction("Formula &help", this);
  connect(help_, &QAction::triggered, this, &TPanelFileActions::ShowFormulaHelp);
  check_ = TFormulaCheckWindow::MakeOpeningAction(panel_, this);
  // The picture's context menu is its actions: after its own, these three.
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  panel_.ViewWindow()->Image()->addActions({separator, animate_, check_, help_});
  panel_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&panel_, &QWidget::customContextMenuRequested, this, &TPanelFileActions::ShowContextMenu);
  panel_.SetExitGuard([this] { return MayDiscard(); });
  panel_.ViewWindow()->installEventFilter(this);
}

bool TPanelFileActions::eventFilter(QObject* Watched, QEvent* Event) {
  // The type is tested before MayDiscard, so the question appears for a close event only. Ignoring
  // the event keeps the window open, and returning true keeps the window from handling it itself.
  if (Watched == panel_.ViewWindow() && Event->type() == QEvent::Close && !MayDiscard()) {
    Event->ignore();
    return true;
  }
  return QObject::eventFilter(Watched, Event);
}

bool TPanelFileActions::HasUnsavedChanges() const {
  // Compared by value: a text changed and then typed back to what it was counts as no change.
  return !(SnapshotOf(panel_) == saved_);
}

bool TPanelFileActions::MayDiscard() {
  if (!HasUnsavedChanges()) return true;
  QMessageBox box(QMessageBox::Warning, "Veltrane", tr("The panel has changes that are not saved."),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                  panel_.ViewWindow());
  box.setObjectName("DiscardBox");
  box.setInformativeText(tr("Save them first?"));
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      // A cancelled file dialog or a failed write gives false here, so whatever asked does not go
      // on and the changes stay.
      return Save();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

// Each action's shortcut works in both windows.
QAction* TPanelFileActions::AddAction(const QString& Text, const QKeySequence& Keys,
                                      const std::function<void()>& Run) {
  auto* action = new QAction(Text, this);
  action->setShortcut(Keys);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, Run);
  panel_.addAction(action);
  panel_.ViewWindow()->addAction(action);
  return action;
}

bool TPanelFileActions::OpenFile(const QString& Path, bool AsExample) {
  TPanelFile file;
  try {
    // Reading and checking come before the first setter: both may throw, and until then nothing of
    // the panel has been touched.
    file = ReadPanelFile(LocalPath(Path));
    RefuseTextsTooLong(file, Path);
  } catch (const std::exception& error) {
    panel_.ShowError(QString::fromUtf8(error.what()));
    return false;
  }
  panel_.SetPanelState(file.Panel);
  panel_.SetSceneSurfaces(file.FirstLook, file.More);
  panel_.SetOcclusion(file.Occlusion);
  if (animate_window_) {
    animate_window_->Pause();
    animate_window_->FollowPanel();
  }
  // Comes after SetPanelState, which would overwrite it, and before the snapshot: a y2 altered
  // later would count as an unsaved change.
  if (!file.FieldsGiven.contains("y2")) panel_.SetY2();
  path_ = AsExample ? QString() : Path;
  title_ = file.Title;
  saved_ = SnapshotOf(panel_);
  SetCaption(QFileInfo(Path).fileName());
  panel_.Plocha();
  return true;
}

bool TPanelFileActions::SaveFile(const QString& Path) {
  try {
    WriteWholeFile(LocalPath(Path),
                   FormatPanelFile(panel_.SceneState(), title_, panel_.Occlusion()));
  } catch (const std::exception& error) {
    panel_.ShowError(QString::fromUtf8(error.what()));
    return false;
  }
  // Reached only once the write has succeeded; a failed save keeps the former path and snapshot,
  // so unsaved changes still count as such.
  path_ = Path;
  saved_ = SnapshotOf(panel_);
  SetCaption(QFileInfo(Path).fileName());
  return true;
}

void TPanelFileActions::Open() {
  if (!MayDiscard()) return;
  // Opening suggests only the folder of the current file; with no file, the empty text lets the
  // default dialog start in the remembered folder.
  const QString path = ask_path_(false, path_.isEmpty() ? QString() : QFileInfo(path_).path());
  if (!path.isEmpty()) OpenFile(path);
}

bool TPanelFileActions::Save() {
  return path_.isEmpty() ? SaveAs() : SaveFile(path_);
}

// A name typed without the extension gets it.
bool TPanelFileActions::SaveAs() {
  QString path = ask_path_(true, path_);
  if (path.isEmpty()) return false;
  if (QFileInfo(path).suffix().isEmpty()) path += kPanelFileExtension;
  return SaveFile(path);
}

void TPanelFileActions::ShowFormulaHelp() {
  show_text_("Formula help", QString::fromUtf8(FormulaLanguageSummary()));
}

// A tool window of the panel's: it stays above the program's windows and
// lives as long as the panel. Opened anew, it takes the panel's t.
void TPanelFileActions::ShowAnimateWindow() {
  if (!animate_window_) animate_window_ = new TAnimateWindow(panel_, &panel_);
  // Asked before show(), which makes it visible; a window already open keeps its own t.
  if (!animate_window_->isVisible()) animate_window_->FollowPanel();
  animate_window_->show();
  animate_window_->raise();
  animate_window_->activateWindow();
}

// The file, animate, check and help actions belong to this object and outlive the menu; the
// example actions are created by the submenu and go with it. The menu is the panel's child until
// the caller disposes of it.
QMenu* TPanelFileActions::MakeContextMenu() {
  auto* menu = new QMenu(&panel_);
  menu->addAction(open_);
  menu->addAction(save_);
  menu->addAction(save_as_);
  FillExamples(menu->addMenu("&Examples"));
  menu->addSeparator();
  menu->addAction(animate_);
  menu->addAction(check_);
  menu->addAction(help_);
  return menu;
}

void TPanelFileActions::FillExamples(QMenu* Menu) {
  for (const TExample& example : ListExamples(ExamplesFolder())) {
    // The path is captured by value, since the list ends with this loop.
    connect(Menu->addAction(example.Title), &QAction::triggered, this,
            [this, path = example.Path] { OpenFile(path, /*AsExample=*/true); });
  }
  // With no examples, the menu is greyed out rather than opening empty.
  Menu->setEnabled(!Menu->isEmpty());
}

void TPanelFileActions::ShowContextMenu(const QPoint& Where) {
  QMenu* menu = MakeContextMenu();
  // popup() returns at once, so the menu must outlive this call; closing deletes it, and as each
  // request builds a new one, none pile up.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(panel_.mapToGlobal(Where));
}

void TPanelFileActions::SetCaption(const QString& FileName) {
  panel_.ViewWindow()->setWindowTitle(QString("Veltrane \u2013 %1").arg(FileName));
}

}  // namespace veltrane
