#include "gui/PanelHistory.h"

#include <utility>

#include <QAction>
#include <QUndoCommand>

#include "gui/PictureControl.h"

namespace veltrane {

namespace {

// Zooms this close together are one step.
constexpr qint64 kZoomBurstMilliseconds = 1000;
// The id under which steps of one gesture merge.
constexpr int kGestureStep = 1;
// The gesture of every move of t alone: the "Animate t" window's slider and
// play make one step of their moves in a row.
constexpr int kMovesOfT = -1;

bool OnlyTMoved(const TPanelSnapshot& Before, TPanelSnapshot After) {
  After.Panel.T = Before.Panel.T;
  return After == Before;
}

// One step: the panel before and after. Steps of the same gesture (a drag,
// a burst of zooms) merge into one.
class TPanelStep : public QUndoCommand {
 public:
  TPanelStep(TPanelHistory& History, TPanelSnapshot Before, TPanelSnapshot After, int Gesture)
      : history_(History),
        before_(std::move(Before)),
        after_(std::move(After)),
        gesture_(Gesture) {}

  int id() const override { return gesture_ == 0 ? -1 : kGestureStep; }

  bool mergeWith(const QUndoCommand* Other) override {
    const auto* other = static_cast<const TPanelStep*>(Other);
    if (other->gesture_ != gesture_) return false;
    after_ = other->after_;
    return true;
  }

  // The panel already stands as it was after a step pushed.
  void redo() override {
    if (!std::exchange(pushed_, false)) history_.Apply(after_);
  }
  void undo() override { history_.Apply(before_); }

 private:
  TPanelHistory& history_;
  TPanelSnapshot before_;
  TPanelSnapshot after_;
  int gesture_;
  bool pushed_ = true;
};

}  // namespace

TPanelHistory::TPanelHistory(TControl_Panel& Panel)
    : QObject(&Panel), panel_(Panel), recorded_(SnapshotOf(Panel)) {
  undo_ = new QAction(tr("&Undo"), this);
  undo_->setShortcuts(QKeySequence::Undo);
  redo_ = new QAction(tr("&Redo"), this);
  redo_->setShortcuts(QKeySequence::Redo);
  for (QAction* action : {undo_, redo_}) {
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(false);
    panel_.addAction(action);
    panel_.ViewWindow()->addAction(action);
  }
  connect(undo_, &QAction::triggered, this, &TPanelHistory::Undo);
  connect(redo_, &QAction::triggered, this, &TPanelHistory::Redo);
  connect(&stack_, &QUndoStack::canUndoChanged, undo_, &QAction::setEnabled);
  connect(&stack_, &QUndoStack::canRedoChanged, redo_, &QAction::setEnabled);
  // A rendering is recorded as it starts, with the texts it renders: the
  // picture's mouse and keys render without the handler's end; the top edge
  // is recorded once derived.
  connect(&panel_, &TControl_Panel::HandlerStarted, this, [this](const QString& Handler) {
    if (Handler == "Plocha" || Handler == "Sroubuj") Record();
  });
  connect(&panel_, &TControl_Panel::HandlerFinished, this, [this](const QString& Handler) {
    if (Handler == "SetY2") Record();
  });
  if (TPictureControl* control = panel_.PictureControl()) {
    connect(control, &TPictureControl::DragStarted, this, &TPanelHistory::StartDrag);
    connect(control, &TPictureControl::DragEnded, this, &TPanelHistory::EndDrag);
    connect(control, &TPictureControl::Zoomed, this, &TPanelHistory::NoteZoom);
  }
}

// The panel as it stands becomes a step when it differs from the last.
void TPanelHistory::Record() {
  const TPanelSnapshot now = SnapshotOf(panel_);
  int gesture = drag_gesture_;
  if (gesture == 0 && std::exchange(zoom_asked_, false)) gesture = zoom_gesture_;
  if (now == recorded_) return;
  if (gesture == 0 && OnlyTMoved(recorded_, now)) gesture = kMovesOfT;
  stack_.push(new TPanelStep(*this, std::exchange(recorded_, now), now, gesture));
}

// Texts typed since the last step are a step of their own, undone first.
void TPanelHistory::Undo() {
  Record();
  stack_.undo();
}

void TPanelHistory::Redo() {
  if (SnapshotOf(panel_) == recorded_) stack_.redo();
}

void TPanelHistory::Apply(const TPanelSnapshot& Snapshot) {
  recorded_ = Snapshot;
  panel_.SetPanelState(Snapshot.Panel);
  panel_.SetSceneSurfaces(Snapshot.FirstLook, Snapshot.More);
  panel_.SetOcclusion(Snapshot.Occlusion);
  panel_.Plocha();
}

void TPanelHistory::StartDrag() {
  drag_gesture_ = next_gesture_++;
}

void TPanelHistory::NoteZoom() {
  if (!since_zoom_.isValid() || since_zoom_.elapsed() > kZoomBurstMilliseconds)
    zoom_gesture_ = next_gesture_++;
  since_zoom_.start();
  zoom_asked_ = true;
}

}  // namespace veltrane
