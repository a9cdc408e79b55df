// Undo and Redo over what the user has made of the panel: the texts and the
// occlusion of each rendering, after the top edge is derived, and as they
// stand when Undo is asked. A drag on the picture is one step, and so is a
// burst of zooms, each a second or less after the one before. Undoing and
// redoing set the panel's texts and occlusion and render the whole surface,
// which gives the picture those texts gave.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QUndoStack>

#include "gui/PanelSnapshot.h"

class QAction;

namespace veltrane {

class TControl_Panel;

class TPanelHistory : public QObject {
  Q_OBJECT

 public:
  // Follows Panel's handlers and its picture's mouse and keys; the actions'
  // keys, Undo and Redo, work in both windows.
  explicit TPanelHistory(TControl_Panel& Panel);

  QAction* UndoAction() const { return undo_; }
  QAction* RedoAction() const { return redo_; }
  const QUndoStack& Stack() const { return stack_; }

  void Undo();
  void Redo();

  // Makes Snapshot the panel's and renders it; a step in either direction.
  void Apply(const TPanelSnapshot& Snapshot);

 private:
  void Record();
  void StartDrag();
  void EndDrag() { drag_gesture_ = 0; }
  void NoteZoom();

  TControl_Panel& panel_;
  QUndoStack stack_;
  QAction* undo_;
  QAction* redo_;
  TPanelSnapshot recorded_;  // the panel as the top step left it
  int next_gesture_ = 1;
  int drag_gesture_ = 0;  // the drag under way, 0 when none
  int zoom_gesture_ = 0;  // the burst of zooms the last zoom belonged to
  bool zoom_asked_ = false;
  QElapsedTimer since_zoom_;
};

}  // namespace veltrane
