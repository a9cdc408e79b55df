/*
 * Shows an error box and blocks in a nested event loop until it closes.
 */
#include "controlpanel/ErrorDisplay.h"

#include <QMessageBox>

namespace veltrane {

void ShowErrorBox(QWidget* Parent, const QString& Message) {
  QMessageBox box(QMessageBox::Critical, "Veltrane", Message, QMessageBox::Ok, Parent);
  box.setObjectName("ErrorBox");
  box.exec();
}

}  // namespace veltrane
