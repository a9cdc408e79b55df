// The default error display: a modal message box with the error's message
// and an OK button. A message too long for the screen is shown by its two
// ends, and in full behind the box's details button.
#pragma once

#include <QString>
#include <QWidget>

namespace veltrane {

void ShowErrorBox(QWidget* Parent, const QString& Message);

// The message as the box shows it: each word and the whole text within their
// lengths, kept by their two ends.
QString ShownErrorText(const QString& Message);

}  // namespace veltrane
