// The default error display: a modal message box with the error's message
// and an OK button.
#pragma once

#include <QString>
#include <QWidget>

namespace veltrane {

void ShowErrorBox(QWidget* Parent, const QString& Message);

}  // namespace veltrane
