#include "gui/PanelFileActions.h"

#include <exception>
#include <utility>

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

#include "calcul/LanguageSummary.h"
#include "engine/PanelFields.h"
#include "engine/PanelFile.h"
#include "gui/ControlPanel.h"
#include "gui/ExampleList.h"
#include "imagefile/WholeFile.h"

namespace veltrane {

namespace {

const QString kFilter = QString("Veltrane panels (*%1)").arg(kPanelFileExtension);

QString AskWithDialog(bool ForSaving, const QString& Suggested) {
  if (!ForSaving) return QFileDialog::getOpenFileName(nullptr, "Open a panel", Suggested, kFilter);
  return QFileDialog::getSaveFileName(nullptr, "Save the panel as", Suggested, kFilter);
}

void ShowInBox(const QString& Title, const QString& Text) {
  QMessageBox Box(QMessageBox::Information, Title, Text, QMessageBox::Ok);
  Box.setTextFormat(Qt::PlainText);
  Box.exec();
}

std::string LocalPath(const QString& Path) {
  return QFile::encodeName(Path).toStdString();
}

// A text longer than its control holds would be cut when set: such a file
// is refused rather than taken in part.
void RefuseTextsTooLong(const TPanelFile& File, const QString& Path) {
  for (const TPanelField& Field : kPanelFields) {
    const qsizetype Length = QString::fromStdString(File.Panel.*Field.Text).size();
    if (Length > QLineEdit().maxLength()) {
      throw EPanelFileError("\"" + LocalPath(Path) + "\": the text of \"" + Field.Key +
                            "\" is longer than its field holds");
    }
  }
}

}  // namespace

TPanelFileActions::TPanelFileActions(TControl_Panel& Panel, TAskPath AskPath, TShowText ShowText)
    : QObject(&Panel),
      panel_(Panel),
      ask_path_(AskPath ? std::move(AskPath) : AskWithDialog),
      show_text_(ShowText ? std::move(ShowText) : ShowInBox) {
  open_ = AddAction("&Open...", QKeySequence::Open, &TPanelFileActions::Open);
  save_ = AddAction("&Save", QKeySequence::Save, &TPanelFileActions::Save);
  save_as_ = AddAction("Save &As...", QKeySequence("Ctrl+Shift+S"), &TPanelFileActions::SaveAs);
  panel_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&panel_, &QWidget::customContextMenuRequested, this, &TPanelFileActions::ShowContextMenu);
}

// Each action's shortcut works in both windows.
QAction* TPanelFileActions::AddAction(const QString& Text, const QKeySequence& Keys,
                                      void (TPanelFileActions::*Slot)()) {
  auto* Action = new QAction(Text, this);
  Action->setShortcut(Keys);
  Action->setShortcutContext(Qt::WindowShortcut);
  connect(Action, &QAction::triggered, this, Slot);
  panel_.addAction(Action);
  panel_.ViewWindow()->addAction(Action);
  return Action;
}

bool TPanelFileActions::OpenFile(const QString& Path, bool AsExample) {
  TPanelFile File;
  try {
    File = ReadPanelFile(LocalPath(Path));
    RefuseTextsTooLong(File, Path);
  } catch (const std::exception& Error) {
    panel_.ShowError(QString::fromUtf8(Error.what()));
    return false;
  }
  panel_.SetPanelState(File.Panel);
  if (!File.FieldsGiven.contains("y2")) panel_.SetY2();
  path_ = AsExample ? QString() : Path;
  title_ = File.Title;
  SetCaption(QFileInfo(Path).fileName());
  panel_.Plocha();
  return true;
}

bool TPanelFileActions::SaveFile(const QString& Path) {
  try {
    WriteWholeFile(LocalPath(Path), FormatPanelFile(panel_.PanelState(), title_));
  } catch (const std::exception& Error) {
    panel_.ShowError(QString::fromUtf8(Error.what()));
    return false;
  }
  path_ = Path;
  SetCaption(QFileInfo(Path).fileName());
  return true;
}

void TPanelFileActions::Open() {
  const QString Path = ask_path_(false, QFileInfo(path_).path());
  if (!Path.isEmpty()) OpenFile(Path);
}

void TPanelFileActions::Save() {
  if (path_.isEmpty()) {
    SaveAs();
  } else {
    SaveFile(path_);
  }
}

// A name typed without the extension gets it.
void TPanelFileActions::SaveAs() {
  QString Path = ask_path_(true, path_);
  if (Path.isEmpty()) return;
  if (QFileInfo(Path).suffix().isEmpty()) Path += kPanelFileExtension;
  SaveFile(Path);
}

void TPanelFileActions::ShowFormulaHelp() {
  show_text_("Formula help", QString::fromUtf8(FormulaLanguageSummary()));
}

QMenu* TPanelFileActions::MakeContextMenu() {
  auto* Menu = new QMenu(&panel_);
  Menu->addAction(open_);
  Menu->addAction(save_);
  Menu->addAction(save_as_);
  QMenu* Examples = Menu->addMenu("&Examples");
  for (const TExample& Example : ListExamples(ExamplesFolder())) {
    connect(Examples->addAction(Example.Title), &QAction::triggered, this,
            [this, Path = Example.Path] { OpenFile(Path, /*AsExample=*/true); });
  }
  Examples->setEnabled(!Examples->isEmpty());
  Menu->addSeparator();
  connect(Menu->addAction("Formula &help"), &QAction::triggered, this,
          &TPanelFileActions::ShowFormulaHelp);
  return Menu;
}

void TPanelFileActions::ShowContextMenu(const QPoint& Where) {
  QMenu* Menu = MakeContextMenu();
  Menu->setAttribute(Qt::WA_DeleteOnClose);
  Menu->popup(panel_.mapToGlobal(Where));
}

void TPanelFileActions::SetCaption(const QString& FileName) {
  panel_.ViewWindow()->setWindowTitle(QString("Veltrane \u2013 %1").arg(FileName));
}

}  // namespace veltrane
