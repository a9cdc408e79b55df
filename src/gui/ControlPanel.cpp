#include "gui/ControlPanel.h"

#include <exception>
#include <utility>

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "engine/Constants.h"
#include "engine/ReadPanel.h"
#include "gui/AngleSpinBox.h"
#include "gui/FocusLeave.h"
#include "gui/PanelLayout.h"
#include "gui/PictureActions.h"
#include "gui/PictureControl.h"
#include "gui/WholeTextTips.h"

namespace veltrane {

namespace {

// Which control holds which of the sixteen texts the renderings read.
constexpr std::pair<const char*, std::string TPanelState::*> kInputs[] = {
    {"EditX1", &TPanelState::EditX1},
    {"EditX2", &TPanelState::EditX2},
    {"EditY1", &TPanelState::EditY1},
    {"EditY2", &TPanelState::EditY2},
    {"EditR1", &TPanelState::EditR1},
    {"EditR2", &TPanelState::EditR2},
    {"EditS1", &TPanelState::EditS1},
    {"EditS2", &TPanelState::EditS2},
    {"EditRovX", &TPanelState::EditRovX},
    {"EditRovY", &TPanelState::EditRovY},
    {"EditRovZ", &TPanelState::EditRovZ},
    {"SpinEditAlfa", &TPanelState::SpinEditAlfa},
    {"SpinEditBeta", &TPanelState::SpinEditBeta},
    {"EditAlfaLight", &TPanelState::EditAlfaLight},
    {"EditBetaLight", &TPanelState::EditBetaLight},
    {"EditD", &TPanelState::EditD},
};

// The fields whose leaving derives the top edge of the world window.
constexpr const char* kWorldWindowFields[] = {"EditX1", "EditX2", "EditY1"};

QWidget* CreateControl(const TControlLayout& Layout, QWidget* Parent) {
  const QString text = QString::fromUtf8(Layout.Text);
  switch (Layout.Kind) {
    case TControlKind::Label: {
      auto* label = new QLabel(text, Parent);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
    case TControlKind::Edit:
    case TControlKind::DisabledEdit: {
      auto* edit = new QLineEdit(text, Parent);
      edit->setCursorPosition(0);  // a long formula shows from its start
      edit->setEnabled(Layout.Kind == TControlKind::Edit);
      return edit;
    }
    case TControlKind::SpinBox:
      return new TAngleSpinBox(kAngleMin, kAngleMax, kAngleStep, text.toInt(), Parent);
    case TControlKind::Button:
      return new QPushButton(text, Parent);
  }
  return nullptr;
}

}  // namespace

TControl_Panel::TControl_Panel(TPlotter& Plotter, TPanelHooks Hooks)
    : plotter_(Plotter), hooks_(WithPlatformDefaults(std::move(Hooks))) {
  setObjectName("Control_Panel");
  setWindowTitle(kPanelCaption);
  // Closing the panel only hides it; the view window is the one whose
  // closing ends the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(PanelFont(kDefaultFontPixels));
  resize(kPanelClientWidth, kPanelClientHeight);
  move(kPanelLeft, kPanelTop);
  CreateControls();
  SetTabOrder();
  SetDraw3D();
  ConnectEvents();
}

TControl_Panel::~TControl_Panel() = default;

void TControl_Panel::CreateControls() {
  for (const TControlLayout& layout : kPanelLayout) {
    QWidget* control = CreateControl(layout, this);
    control->setObjectName(layout.Name);
    if (layout.FontPixels != 0) control->setFont(PanelFont(layout.FontPixels));
    control->setGeometry(layout.Left, layout.Top, layout.Width, layout.Height);
    // Labels size themselves to their text: where the face standing in for
    // the layout's is a little wider, the label grows rather than clip it.
    if (layout.Kind == TControlKind::Label && control->sizeHint().width() > layout.Width) {
      control->resize(control->sizeHint().width(), layout.Height);
    }
  }
}

void TControl_Panel::SetTabOrder() {
  for (size_t i = 0; i + 1 < kTabOrder.size(); ++i) {
    setTabOrder(findChild<QWidget*>(kTabOrder[i]), findChild<QWidget*>(kTabOrder[i + 1]));
  }
  // The first control in the Tab order holds the focus when the panel opens.
  findChild<QWidget*>(kTabOrder.front())->setFocus();
}

// Wired after SetDraw3D, so the initial values raise no event.
void TControl_Panel::ConnectEvents() {
  for (const char* name : {"SpinEditAlfa", "SpinEditBeta"}) {
    connect(findChild<TAngleSpinBox*>(name), &TAngleSpinBox::Changed, this,
            &TControl_Panel::Plocha);
  }
  connect(findChild<QPushButton*>("Start_Button"), &QPushButton::clicked, this,
          &TControl_Panel::Sroubuj);
  connect(findChild<QPushButton*>("Exit_Button"), &QPushButton::clicked, this,
          &TControl_Panel::Exit);
  for (const char* name : kWorldWindowFields)
    findChild<QLineEdit*>(name)->installEventFilter(this);
  // A text wider than its field is shown whole in the field's tooltip.
  new TWholeTextTips(*this);
  // The picture turns and zooms the view by the mouse and keys; the image owns it.
  if (draw3d_) picture_control_ = new TPictureControl(*this, draw3d_->Image());
}

bool TControl_Panel::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::FocusOut && LeavesControl(*static_cast<QFocusEvent*>(Event))) {
    SetY2();
  }
  return QWidget::eventFilter(Watched, Event);
}

TPanelState TControl_Panel::PanelState() const {
  TPanelState panel;
  for (const auto& [name, text] : kInputs) {
    panel.*text = findChild<QWidget*>(name)->property("text").toString().toStdString();
  }
  panel.T = t_;
  return panel;
}

// A spin box's text is its line edit's; with the box's signals blocked no
// rendering starts.
void TControl_Panel::SetPanelState(const TPanelState& Panel) {
  for (const auto& [name, text] : kInputs) {
    QWidget* control = findChild<QWidget*>(name);
    const QSignalBlocker blocker(control);
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit == nullptr) edit = control->findChild<QLineEdit*>();
    edit->setText(QString::fromStdString(Panel.*text));
    edit->setCursorPosition(0);
  }
  t_ = Panel.T;
}

void TControl_Panel::SetOcclusion(TOcclusion Occlusion) {
  if (plotter_.Occlusion == Occlusion) return;
  plotter_.Occlusion = Occlusion;
  emit OcclusionChanged(Occlusion);
}

template <typename TBody>
void TControl_Panel::RunHandler(const char* Name, TBody&& Work) {
  RunHandler(Name, std::forward<TBody>(Work), hooks_.ShowError);
}

// An error ends the handler where it stands; what it changed so far stays.
template <typename TBody>
void TControl_Panel::RunHandler(const char* Name, TBody&& Work,
                                const std::function<void(const QString&)>& ShowError) {
  try {
    Work();
  } catch (const EFloatError& error) {
    const QString message = QString::fromUtf8(error.what());
    emit HandlerFailed(Name, message, error.Place());
    ShowError(message);
  } catch (const std::exception& error) {
    const QString message = QString::fromUtf8(error.what());
    emit HandlerFailed(Name, message, nullptr);
    ShowError(message);
  } catch (...) {
    const QString message = QString("Unknown error in %1").arg(Name);
    emit HandlerFailed(Name, message, nullptr);
    ShowError(message);
  }
  emit HandlerFinished(Name);
}

void TControl_Panel::SetDraw3D() {
  RunHandler("SetDraw3D", [this] {
    draw3d_ = std::make_unique<TViewWindow>(plotter_.Draw3D, hooks_.Sleep);
    draw3d_->ReleaseImage();
    draw3d_->SetClientSize(kViewSize, kViewSize);
    draw3d_->SetImageSize(kViewSize, kViewSize);
    draw3d_->move(400, 40);
    draw3d_->setWindowTitle("Veltrane");
    picture_actions_ = new TPictureActions(*this, *draw3d_->Image(),
                                           {.AskSave = {}, .ShowError = hooks_.ShowError});
    draw3d_->show();
  });
}

void TControl_Panel::Plocha() {
  RunHandler("Plocha", [this] { RenderWholeSurface(); });
}

QString TControl_Panel::PlochaKeepingError() {
  QString message;
  RunHandler(
      "Plocha", [this] { RenderWholeSurface(); },
      [&message](const QString& Text) { message = Text; });
  return message;
}

// A scene that the panel alone holds is drawn as the panel always was.
void TControl_Panel::RenderWholeSurface() {
  const TSceneState scene = SceneState();
  emit HandlerStarted("Plocha", scene.Panel);
  plotter_.PlochaOfScene(scene, *draw3d_);
}

void TControl_Panel::Sroubuj() {
  RunHandler("Sroubuj", [this] {
    const TSceneState scene = SceneState();
    emit HandlerStarted("Sroubuj", scene.Panel);
    plotter_.SroubujOfScene(scene, *draw3d_);
  });
}

TSceneState TControl_Panel::SceneState() const {
  return {.Panel = PanelState(), .FirstLook = first_look_, .More = more_surfaces_};
}

void TControl_Panel::SetSceneSurfaces(TSurfaceLook FirstLook, std::vector<TSurface> More) {
  first_look_ = std::move(FirstLook);
  more_surfaces_ = std::move(More);
}

void TControl_Panel::SetY2() {
  RunHandler("SetY2", [this] { DeriveY2(); });
}

void TControl_Panel::DeriveY2() {
  TPanelState panel = PanelState();
  emit HandlerStarted("SetY2", panel);
  veltrane::SetY2(panel, plotter_.Draw3D, draw3d_->ClientWidth(), draw3d_->ClientHeight());
  findChild<QLineEdit*>("EditY2")->setText(QString::fromStdString(panel.EditY2));
}

void TControl_Panel::Exit() {
  if (exit_guard_ && !exit_guard_()) return;
  RunHandler("Exit", [this] {
    emit HandlerStarted("Exit", PanelState());
    draw3d_->hide();
    hooks_.EndProgram(0);
  });
}

}  // namespace veltrane
