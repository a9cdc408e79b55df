// Whatever a user types or pastes into any field of the panel, every handler
// it sets off ends in a picture or in one message box, and the program goes
// on: the default panel afterwards draws exactly the default picture.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/AngleSpinBox.h"

using namespace veltrane;

namespace {

enum class TEntry { Typed, Pasted };

// The kinds of field, as sets of bits. Texts that every field reads alike
// (all that spell no number read as 0 in a number field, and every letter
// is refused by a view-angle box) go only where they make a difference.
enum TKind : unsigned {
  kFirstFormula = 1,  // EditRovX: every text
  kFormula = 2,       // all three formulas
  kWorld = 4,         // the picture window; leaving them derives EditY2
  kParameter = 8,     // the limits of r and s
  kNumber = 16,       // the light angles and the distance
  kSpin = 32,         // the view-angle boxes
};
constexpr unsigned kEveryKind = kFirstFormula | kFormula | kWorld | kParameter | kNumber | kSpin;
constexpr unsigned kNumberFields = kWorld | kParameter | kNumber;

struct TBadText {
  const char* Tag;
  QString Text;
  TEntry Entry;
  unsigned Into;     // the kinds of field that get it
  unsigned StartIn;  // where the progressive rendering runs too
};

// A long formula as it might be pasted from elsewhere. Under the sanitizers
// every evaluation is many times slower, so there it is cut to a little over
// the evaluator's 256 value slots, which is where a long text first differs.
QString PastedFormula() {
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kTerms = 17;  // 307 characters
#else
  constexpr int kTerms = 227;  // 4,087 characters
#endif
  return QString("sin(r)*cos(s)/700+").repeated(kTerms) + "0";
}

// Longer than a formula may be: refused before anything is evaluated.
QString OverlongFormula() {
  return QString("sin(r)*cos(s)/700+").repeated(277) + "0";  // 4,987 characters
}

std::vector<TBadText> BadTexts() {
  const auto typed = TEntry::Typed;
  const auto pasted = TEntry::Pasted;
  return {
      {"empty", "", typed, kEveryKind, kWorld | kParameter},
      {"blank", " ", typed, kFirstFormula | kSpin, 0},
      {"letters", "abc", typed, kFirstFormula, 0},
      {"huge", "1e39", typed, kEveryKind, kFormula | kWorld},
      {"huge negative", "-1e39", typed, kFirstFormula | kNumberFields, 0},
      {"tiny", "1e-39", typed, kFirstFormula | kNumberFields, 0},
      {"largest double", "1e308", typed, kFormula | kNumberFields, 0},
      // Pasted into a view-angle box, it once came to nothing: the paste
      // shortcut, sent with the text "v", was refused as a typed letter.
      {"400 nines", QString(400, u'9'), pasted, kEveryKind, kNumber | kSpin},
      {"Czech", QString::fromUtf8("ěščřžýáíé"), typed, kEveryKind, kFormula},
      {"Japanese", QString::fromUtf8("日本"), typed, kFirstFormula, 0},
      {"beyond 16 bits", QString::fromUtf8("\U0001F600"), pasted, kFirstFormula | kSpin, 0},
      {"tab", "\t", typed, kWorld | kSpin, 0},
      {"open groups", "((((", typed, kFormula, 0},
      {"pasted formula", PastedFormula(), pasted, kFormula | kNumber, kFirstFormula},
      {"overlong formula", OverlongFormula(), pasted, kFormula, kFirstFormula},
      {"zero", "0", typed, kEveryKind, 0},
      {"negative zero", "-0", typed, kEveryKind, 0},
      {"point", ".", typed, kFirstFormula | kNumber | kSpin, 0},
      {"plus", "+", typed, kFirstFormula | kSpin, 0},
      {"minus", "-", typed, kEveryKind, kParameter},
  };
}

// Every control that takes input; EditY2 is disabled and only ever derived.
const std::pair<const char*, unsigned> kFields[] = {
    {"EditRovX", kFirstFormula | kFormula},
    {"EditRovY", kFormula},
    {"EditRovZ", kFormula},
    {"EditX1", kWorld},
    {"EditX2", kWorld},
    {"EditY1", kWorld},
    {"EditR1", kParameter},
    {"EditR2", kParameter},
    {"EditS1", kParameter},
    {"EditS2", kParameter},
    {"EditD", kNumber},
    {"EditAlfaLight", kNumber},
    {"EditBetaLight", kNumber},
    {"SpinEditAlfa", kSpin},
    {"SpinEditBeta", kSpin},
};

bool IsSpinBox(const QString& Field) {
  return Field.startsWith("Spin");
}

// What a control holds once the text is entered over what stood there: a
// text field takes it as it is; a view-angle box refuses each typed
// character that it does not accept, and a paste that holds one. A typed tab
// only moves the focus on.
QString TextAfterEntry(const QLineEdit& Edit, bool SpinBox, const QString& Before,
                       const TBadText& Bad) {
  if (Bad.Entry == TEntry::Typed && Bad.Text == "\t") return Before;
  if (!SpinBox || Bad.Text.isEmpty()) return Bad.Text;
  const QString decimal = Edit.locale().decimalPoint();
  QString accepted;
  for (const QChar c : Bad.Text) {
    if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || decimal.contains(c)) accepted += c;
  }
  if (Bad.Entry == TEntry::Pasted) return accepted == Bad.Text ? Bad.Text : Before;
  return accepted.isEmpty() ? Before : accepted;
}

// A message tells what went wrong: one of the three floating-point faults,
// or a refusal that names the fields to change.
bool IsClearMessage(const QString& Message) {
  static const QRegularExpression kFault(
      "^(Floating point division by zero|Floating point overflow|"
      "Invalid floating point operation)$");
  return kFault.match(Message).hasMatch() || Message.contains(" r limits") ||
         Message.contains(" s limits") || Message.contains("facet store") ||
         Message.contains("a formula may hold at most");
}

// The picture the default panel gives, rendered without any window.
QImage DefaultPicture() {
  TPlotter plotter;
  TNullHost host;
  plotter.Plocha(TPanelState{}, host);
  const TDraw3D& raster = plotter.Draw3D;
  return QImage(raster.Bits(), raster.Width(), raster.Height(), raster.BytesPerLine(),
                QImage::Format_BGR888)
      .copy();
}

struct TShownBox {
  QString Text;
  QString Details;  // the text behind the details button, if any
  QRect Frame;
  QRect Screen;  // the part of the screen that windows may take
};

struct TRunOutcome {
  QString Handler;
  std::vector<TShownBox> Boxes;  // the messages shown while it ran
  TRenderStats Stats;            // of the rendering, once the run is over
};

// Logs every handler run with the message boxes it opens, and closes each
// box as soon as it is up, as a user pressing OK would.
class TOutcomeLog : public QObject {
 public:
  explicit TOutcomeLog(TPanelFixture& Fixture) : fixture_(Fixture) {
    connect(&Fixture.Panel(), &TControl_Panel::HandlerStarted, this,
            [this](const QString& Handler) { Started(Handler); });
    // The boxes run their own event loop, in which this timer fires.
    connect(&closer_, &QTimer::timeout, this, [this] { CloseBox(); });
    closer_.start(0);
  }

  void Clear() {
    runs_.clear();
    sealed_ = true;
  }

  const std::vector<TRunOutcome>& Runs() {
    Seal();
    return runs_;
  }

  std::vector<TShownBox> Boxes() {
    std::vector<TShownBox> boxes;
    for (const TRunOutcome& run : Runs())
      boxes.insert(boxes.end(), run.Boxes.begin(), run.Boxes.end());
    return boxes;
  }

 private:
  void Started(const QString& Handler) {
    Seal();
    runs_.push_back({Handler, {}, {}});
    sealed_ = false;
  }

  // A rendering resets the counters as it begins, after announcing itself:
  // the last run's counters stand until the next run starts.
  void Seal() {
    if (sealed_) return;
    runs_.back().Stats = fixture_.Plotter().Stats();
    sealed_ = true;
  }

  void CloseBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    if (runs_.empty()) {
      runs_.push_back({"(no handler)", {}, {}});
    }
    runs_.back().Boxes.push_back({box->text(), box->detailedText(), box->frameGeometry(),
                                  box->screen()->availableGeometry()});
    box->button(QMessageBox::Ok)->click();
  }

  TPanelFixture& fixture_;
  QTimer closer_;
  std::vector<TRunOutcome> runs_;
  bool sealed_ = true;
};

// Key by key, each with its character as the key's text; characters that
// no key of a plain keyboard carries come as an unknown key with that text,
// as an input method delivers them.
void TypeKeys(QWidget* Control, const QString& Text) {
  for (const QChar c : Text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(Control, static_cast<char>(c.unicode()));
    } else {
      QTest::sendKeyEvent(QTest::Click, Control, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

QString Describe(const std::vector<TRunOutcome>& Runs) {
  QStringList lines;
  for (const TRunOutcome& run : Runs) {
    QStringList boxes;
    for (const TShownBox& box : run.Boxes)
      boxes << box.Text.left(300);
    lines << QString("%1: repaints %2, boxes [%3]")
                 .arg(run.Handler)
                 .arg(run.Stats.Repaints)
                 .arg(boxes.join(" | "));
  }
  return lines.join("; ");
}

// The test class too: its log is of a type of this file alone.
class BadInputTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();
  void aMessageQuotingALongTextStaysOnTheScreen();
  void anyTextEndsInAPictureOrOneMessage_data();
  void anyTextEndsInAPictureOrOneMessage();

 private:
  QLineEdit* TextOf(const QString& Field);
  void Enter(const QString& Field, const TBadText& Bad);
  void ChangeBox(const char* Box);
  void RestoreDefaults();
  void VerifyOutcomes();
  void VerifyDefaultPicture();

  std::unique_ptr<TPanelFixture> fixture_;
  std::unique_ptr<TOutcomeLog> log_;
  QImage default_picture_;
};

}  // namespace

void BadInputTest::initTestCase() {
  default_picture_ = DefaultPicture();
  // One program for the whole table: every case must leave it able to go on.
  fixture_ = std::make_unique<TPanelFixture>(/*RealErrorBox=*/true);
  QVERIFY(fixture_->ShowActive());
  log_ = std::make_unique<TOutcomeLog>(*fixture_);
}

// A case that failed half-way must not spoil the next one.
void BadInputTest::cleanup() {
  RestoreDefaults();
}

void BadInputTest::anyTextEndsInAPictureOrOneMessage_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<int>("text");
  QTest::addColumn<bool>("pressStart");
  const std::vector<TBadText> texts = BadTexts();
  for (const auto& [field, kinds] : kFields) {
    for (size_t i = 0; i < texts.size(); ++i) {
      if ((texts[i].Into & kinds) == 0) continue;
      QTest::addRow("%s: %s", field, texts[i].Tag)
          << QString(field) << static_cast<int>(i) << ((texts[i].StartIn & kinds) != 0);
    }
  }
}

void BadInputTest::anyTextEndsInAPictureOrOneMessage() {
  QFETCH(QString, field);
  QFETCH(int, text);
  QFETCH(bool, pressStart);
  const TBadText bad = BadTexts()[static_cast<size_t>(text)];
  log_->Clear();

  const QString before = TextOf(field)->text();
  Enter(field, bad);
  QCOMPARE(TextOf(field)->text(), TextAfterEntry(*TextOf(field), IsSpinBox(field), before, bad));
  if (pressStart) {
    QTest::mouseClick(fixture_->Control("Start_Button"), Qt::LeftButton);
    QVERIFY(log_->Runs().size() >= 1);
    QCOMPARE(log_->Runs().back().Handler, QString("Sroubuj"));
  }
  ChangeBox(IsSpinBox(field) ? field.toUtf8().constData() : "SpinEditBeta");
  QCOMPARE(log_->Runs().back().Handler, QString("Plocha"));
  VerifyOutcomes();
  if (QTest::currentTestFailed()) return;

  // Still responsive: back to the default panel, the default picture.
  log_->Clear();
  RestoreDefaults();
  VerifyDefaultPicture();
}

// A refusal quotes the limits as typed. Thousands of characters of them
// still give a box that fits on the screen, and the whole message is behind
// the box's details button.
void BadInputTest::aMessageQuotingALongTextStaysOnTheScreen() {
  const QString typed(5000, u'a');  // reads as 0, as "0" does: equal r limits
  log_->Clear();
  TextOf("EditR1")->setText(typed);
  TextOf("EditR2")->setText("0");

  ChangeBox("SpinEditBeta");

  VerifyOutcomes();
  if (QTest::currentTestFailed()) return;
  const std::vector<TShownBox> boxes = log_->Boxes();
  QCOMPARE(boxes.size(), size_t{1});
  QVERIFY(boxes[0].Text.contains("change the r limits"));
  QVERIFY(boxes[0].Text.size() < 1000);
  QVERIFY(boxes[0].Details.contains(typed));
}

QLineEdit* BadInputTest::TextOf(const QString& Field) {
  QWidget* control = fixture_->Control(Field.toUtf8().constData());
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit;
  return control->findChild<QLineEdit*>();
}

// Into the field as a user would: select what stands there, then type over
// it key by key, or paste over it; the empty text is a Delete.
void BadInputTest::Enter(const QString& Field, const TBadText& Bad) {
  QWidget* control = fixture_->Control(Field.toUtf8().constData());
  control->setFocus(Qt::TabFocusReason);
  QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
  if (Bad.Text.isEmpty()) {
    QTest::keyClick(control, Qt::Key_Delete);
  } else if (Bad.Entry == TEntry::Typed) {
    TypeKeys(control, Bad.Text);
  } else {
    QGuiApplication::clipboard()->setText(Bad.Text);
    QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
  }
}

// One step up, the arrow key of a view-angle box: a whole-surface rendering.
void BadInputTest::ChangeBox(const char* Box) {
  auto* box = fixture_->Control<TAngleSpinBox>(Box);
  box->setFocus(Qt::TabFocusReason);
  const QString before = box->text();
  QTest::keyClick(box, Qt::Key_Up);
  // Up at 90 changes nothing; Down then does.
  if (box->text() == before) QTest::keyClick(box, Qt::Key_Down);
}

// Every text back as the panel starts; a view-angle box set back redraws.
void BadInputTest::RestoreDefaults() {
  const TPanelState defaults;
  const std::pair<const char*, const std::string*> texts[] = {
      {"EditX1", &defaults.EditX1},
      {"EditX2", &defaults.EditX2},
      {"EditY1", &defaults.EditY1},
      {"EditY2", &defaults.EditY2},
      {"EditR1", &defaults.EditR1},
      {"EditR2", &defaults.EditR2},
      {"EditS1", &defaults.EditS1},
      {"EditS2", &defaults.EditS2},
      {"EditRovX", &defaults.EditRovX},
      {"EditRovY", &defaults.EditRovY},
      {"EditRovZ", &defaults.EditRovZ},
      {"EditD", &defaults.EditD},
      {"EditAlfaLight", &defaults.EditAlfaLight},
      {"EditBetaLight", &defaults.EditBetaLight},
      {"SpinEditAlfa", &defaults.SpinEditAlfa},
      {"SpinEditBeta", &defaults.SpinEditBeta},
  };
  for (const auto& [name, text] : texts)
    TextOf(name)->setText(QString::fromStdString(*text));
}

// Each handler run ended in a picture or in exactly one clear message.
void BadInputTest::VerifyOutcomes() {
  const std::vector<TRunOutcome>& runs = log_->Runs();
  const QByteArray all = Describe(runs).toUtf8();
  for (const TRunOutcome& run : runs) {
    QVERIFY2(run.Boxes.size() <= 1, all);
    for (const TShownBox& box : run.Boxes) {
      QVERIFY2(IsClearMessage(box.Text), all);
      QVERIFY2(box.Screen.contains(box.Frame), all);  // OK within reach
    }
    const bool completed = run.Boxes.empty();
    if (run.Handler == "Plocha") {
      QVERIFY2(completed == (run.Stats.Repaints == 1), all);
    } else if (run.Handler == "Sroubuj") {
      QVERIFY2(!completed || run.Stats.Repaints >= 1, all);
    } else {
      QVERIFY2(run.Handler == "SetY2", all);
    }
  }
}

// The last run is a whole-surface rendering of the default panel, with no
// message on the way, and the view shows the default picture.
void BadInputTest::VerifyDefaultPicture() {
  if (log_->Runs().empty()) {
    // Nothing was left changed in the boxes: change one and set it back.
    TextOf("SpinEditBeta")->setText("30");
    TextOf("SpinEditBeta")->setText("25");
  }
  const std::vector<TRunOutcome>& runs = log_->Runs();
  const QByteArray all = Describe(runs).toUtf8();
  QVERIFY2(!runs.empty() && runs.back().Handler == "Plocha", all);
  QVERIFY2(log_->Boxes().empty(), all);
  QVERIFY2(fixture_->View().Image()->Picture() == default_picture_, all);
}

VELTRANE_GUI_TEST(BadInputTest)
#include "BadInputTest.moc"
