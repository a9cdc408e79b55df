#include "gui/WholeTextTips.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace veltrane {

namespace {

constexpr qsizetype kTipLine = 80;  // characters a line of the tooltip

// Whether the text takes more room than the field shows.
bool TextIsCut(const QLineEdit& Edit) {
  QStyleOptionFrame frame;
  frame.initFrom(&Edit);
  const QRect inside = Edit.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &Edit);
  return Edit.fontMetrics().horizontalAdvance(Edit.text()) > inside.width();
}

// A formula holds no blank: it is cut into lines of equal length.
QString InLines(const QString& Text) {
  QString lines;
  for (qsizetype at = 0; at < Text.size(); at += kTipLine) {
    if (at > 0) lines += '\n';
    lines += Text.mid(at, kTipLine);
  }
  return lines;
}

}  // namespace

TWholeTextTips::TWholeTextTips(QWidget& Window) : QObject(&Window) {
  for (QLineEdit* edit : Window.findChildren<QLineEdit*>())
    edit->installEventFilter(this);
}

QString TWholeTextTips::TipFor(const QLineEdit& Edit) {
  if (!TextIsCut(Edit)) return Edit.toolTip();
  QString tip = InLines(Edit.text());
  if (!Edit.toolTip().isEmpty()) tip += "\n\n" + Edit.toolTip();
  return tip;
}

bool TWholeTextTips::eventFilter(QObject* Watched, QEvent* Event) {
  auto* edit = qobject_cast<QLineEdit*>(Watched);
  if (edit == nullptr || Event->type() != QEvent::ToolTip || !TextIsCut(*edit)) return false;
  QToolTip::showText(static_cast<QHelpEvent*>(Event)->globalPos(), TipFor(*edit), edit);
  return true;
}

}  // namespace veltrane
