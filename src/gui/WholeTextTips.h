// A field whose text is wider than the field shows the whole text in its
// tooltip, in lines short enough for the screen, above any tooltip of its
// own (the formula feedback's message).
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace veltrane {

class TWholeTextTips : public QObject {
 public:
  // Watches every line edit of Window.
  explicit TWholeTextTips(QWidget& Window);

  // The tooltip Edit shows: its whole text when it does not fit, then its
  // own tooltip; its own alone when the text fits.
  static QString TipFor(const QLineEdit& Edit);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

}  // namespace veltrane
