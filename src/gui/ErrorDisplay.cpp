#include "gui/ErrorDisplay.h"

#include <QMessageBox>
#include <QRegularExpression>

namespace veltrane {

namespace {

// A message may quote what the user typed, which can be thousands of
// characters long and hold no blank. Shown whole, such a text would push the
// box and its OK button off the screen, so the box shows a shortened text,
// its beginning and its end, and the whole message on request.
constexpr qsizetype kLongestWord = 60;
constexpr qsizetype kLongestText = 600;
const QChar kEllipsis(0x2026);

// Text longer than Limit keeps its two ends around an ellipsis.
QString BothEnds(const QString& Text, qsizetype Limit) {
  if (Text.size() <= Limit) return Text;
  const qsizetype end = (Limit - 1) / 2;
  return Text.left(end) + kEllipsis + Text.right(end);
}

}  // namespace

QString ShownErrorText(const QString& Message) {
  static const QRegularExpression kWord("\\S+");
  QString shown;
  qsizetype copied = 0;
  for (auto words = kWord.globalMatch(Message); words.hasNext();) {
    const QRegularExpressionMatch word = words.next();
    shown += Message.mid(copied, word.capturedStart() - copied);
    shown += BothEnds(word.captured(), kLongestWord);
    copied = word.capturedEnd();
  }
  shown += Message.mid(copied);
  return BothEnds(shown, kLongestText);
}

void ShowErrorBox(QWidget* Parent, const QString& Message) {
  const QString shown = ShownErrorText(Message);
  QMessageBox box(QMessageBox::Critical, "Veltrane", shown, QMessageBox::Ok, Parent);
  box.setObjectName("ErrorBox");
  if (shown != Message) box.setDetailedText(Message);
  box.exec();
}

}  // namespace veltrane
