// The picture's context menu in the view window: saving in every format and
// size from a plotter of its own, leaving the picture on screen as it is,
// failures shown with no file left, copying to the clipboard, and switching
// exact occlusion, which draws the picture again.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <iterator>
#include <string>

#include "GuiTest.h"
#include "PanelFixture.h"
#include "gui/AngleSpinBox.h"
#include "gui/PictureActions.h"
#include "imagefile/ImageEncoders.h"
#include "output/RasterImage.h"

using namespace veltrane;

namespace {

// Tests build a fresh TPanelFixture, draw a picture through the panel, then drive the
// TPictureActions object found under the view's image, either by direct calls or by a shortcut.
// Results are checked three ways: file bytes read back from a temporary folder, the raster bytes
// of the fixture's plotter, and the errors the fixture collects. Expected pictures are rendered
// separately from the panel state, so the actions are compared with the rendering code instead of
// with themselves. The order matters throughout: draw first, take the bytes and panel state to
// compare with, then act.
std::string ReadFile(const QString& Path) {
  // Binary mode keeps line-end translation from altering picture bytes. A file that cannot be
  // opened reads as an empty string, so a missing file shows up as a failed comparison.
  std::ifstream in(Path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TPictureActions* Actions(TPanelFixture& Fixture) {
  // The lookup relies on the actions object being a descendant of the image widget. It gives null
  // if there is none, and callers use the result unchecked.
  return Fixture.View().Image()->findChild<TPictureActions*>();
}

QByteArray PictureBytes(TPanelFixture& Fixture) {
  const TDraw3D& draw3D = Fixture.Plotter().Draw3D;
  // This QByteArray constructor copies the bytes, so the result stays as it was when the plotter
  // draws again. The cast comes before the multiplication so that the product is computed in
  // qsizetype.
  return QByteArray(reinterpret_cast<const char*>(draw3D.Bits()),
                    static_cast<qsizetype>(draw3D.BytesPerLine()) * draw3D.Height());
}

// The start of each format's file, with the picture's size in it.
std::string SizeHeader(TImageFormat Format, int Width, int Height) {
  switch (Format) {
    case TImageFormat::Ppm:
      return "P6\n" + std::to_string(Width) + " " + std::to_string(Height) + "\n";
    case TImageFormat::Svg:
      return "width=\"" + std::to_string(Width) + "\" height=\"" + std::to_string(Height) + "\"";
    // The other formats have no text header to look for. Searching for an empty string succeeds at
    // position 0, so their rows rest on the comparison with RenderPictureFile.
    default:
      return {};
  }
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the one it is named after, so the two names must change together.
class PictureActionsTest : public QObject {
  Q_OBJECT

 private slots:
  void theMenuHoldsSaveAndCopyWithShortcuts();
  void savingWritesTheChosenFormatAndSize_data();
  void savingWritesTheChosenFormatAndSize();
  void savingAtTheViewsSizeGivesThePictureOnScreen_data();
  void savingAtTheViewsSizeGivesThePictureOnScreen();
  void aFailureIsShownAndLeavesNoFile_data();
  void aFailureIsShownAndLeavesNoFile();
  void copyPutsThePictureOnTheClipboard();
  void exactOcclusionDrawsThePictureAgain_data();
  void exactOcclusionDrawsThePictureAgain();
};

void PictureActionsTest::theMenuHoldsSaveAndCopyWithShortcuts() {
  TPanelFixture fixture;
  TImageView* image = fixture.View().Image();
  QCOMPARE(image->contextMenuPolicy(), Qt::ActionsContextMenu);
  QStringList texts;
  // Text and shortcut are joined by a space even when empty: the separator gives " " and an item
  // without a shortcut ends in a space.
  for (const QAction* action : image->actions())
    texts << action->text() + " " + action->shortcut().toString();
  QCOMPARE(texts,
           QStringList({"Save picture… Ctrl+E", "Copy picture Ctrl+C", " ", "Exact occlusion "}));
  QVERIFY(Actions(fixture)->ExactOcclusionAction()->isCheckable());
  QVERIFY(!Actions(fixture)->ExactOcclusionAction()->isChecked());
}

void PictureActionsTest::savingWritesTheChosenFormatAndSize_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("scale");
  QTest::addColumn<bool>("antialiased");
  QTest::addColumn<int>("antialias");  // the factor the request renders with
  QTest::newRow("PPM 1x") << "a.ppm" << 1 << false << 1;
  QTest::newRow("PNG 2x anti-aliased") << "b.png" << 2 << true << 3;
  // The upper-case suffix has to be recognised as well; a refusal would appear in the fixture's
  // errors.
  QTest::newRow("BMP 4x") << "c.BMP" << 4 << false << 1;
  QTest::newRow("PPM 4x anti-aliased") << "d.ppm" << 4 << true << 3;
  QTest::newRow("SVG 2x anti-aliased: no pixels to average") << "e.svg" << 2 << true << 1;
}

void PictureActionsTest::savingWritesTheChosenFormatAndSize() {
  QFETCH(QString, name);
  QFETCH(int, scale);
  QFETCH(bool, antialiased);
  QFETCH(int, antialias);
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  ChangeAngle(fixture);
  const QByteArray before = PictureBytes(fixture);
  const TPanelState panel = fixture.Panel().PanelState();
  QTemporaryDir dir;
  const QString path = dir.filePath(name);
  const TSaveChoice choice{path, scale, antialiased};
  const TPictureRequest request = Actions(fixture)->RequestFor(choice);
  QCOMPARE(request.Width, 600 * scale);
  QCOMPARE(request.Antialias, antialias);
  Actions(fixture)->Save(choice);
  QVERIFY2(fixture.Errors.isEmpty(), qPrintable(fixture.Errors.join("; ")));

  const std::string file = ReadFile(path);
  // The optional is dereferenced unchecked, so names in the table must end in a known picture
  // format.
  const TImageFormat format = *ImageFormatOf(path.toStdString());
  QVERIFY(file.find(SizeHeader(format, 600 * scale, 600 * scale)) != std::string::npos);
  // The panel state was taken before saving, so this also fails if Save rendered from altered
  // texts.
  QCOMPARE(file, RenderPictureFile(panel, request));
  QCOMPARE(PictureBytes(fixture), before);  // the picture on screen stays
  QCOMPARE(fixture.Plotter().Draw3D.Width(), 600);
  QCOMPARE(fixture.Panel().PanelState().EditY2, panel.EditY2);
}

void PictureActionsTest::savingAtTheViewsSizeGivesThePictureOnScreen_data() {
  QTest::addColumn<bool>("progressive");
  QTest::addColumn<bool>("exact");
  QTest::newRow("whole surface") << false << false;
  QTest::newRow("progressive") << true << false;
  QTest::newRow("whole surface, exact occlusion") << false << true;
  QTest::newRow("progressive, exact occlusion") << true << true;
}

// The rendering that made the picture runs again: the progressive one has
// no axis strip, so the whole surface would differ.
void PictureActionsTest::savingAtTheViewsSizeGivesThePictureOnScreen() {
  QFETCH(bool, progressive);
  QFETCH(bool, exact);
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  // Set before drawing, so the picture is made with the row's occlusion. The item starts
  // unchecked, so setting false changes nothing.
  Actions(fixture)->ExactOcclusionAction()->setChecked(exact);
  if (progressive) {
    QTest::mouseClick(fixture.Control("Start_Button"), Qt::LeftButton);
  } else {
    ChangeAngle(fixture);
  }
  QTemporaryDir dir;
  // Scale 1 without anti-aliasing gives one file pixel for each of the 600 x 600 on screen, which
  // makes the byte comparison below possible.
  Actions(fixture)->Save({dir.filePath("shown.ppm"), 1, false});
  QVERIFY(fixture.Errors.isEmpty());
  QVERIFY(ReadFile(dir.filePath("shown.ppm")) == EncodePpm(ImageOf(fixture.Plotter().Draw3D)));
}

void PictureActionsTest::aFailureIsShownAndLeavesNoFile_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("message");
  QTest::newRow("a missing folder") << "missing/a.png"
                                    << "No such file or directory";
  QTest::newRow("a folder") << "folder.png"
                            << "it is a folder";
  QTest::newRow("no picture format") << "a.jpg"
                                     << "does not end in .png, .bmp, .ppm or .svg";
}

void PictureActionsTest::aFailureIsShownAndLeavesNoFile() {
  QFETCH(QString, name);
  QFETCH(QString, message);
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  ChangeAngle(fixture);
  QTemporaryDir dir;
  // The folder has a valid picture suffix, so that row gets past the format check and fails
  // because the target is a folder.
  QVERIFY(QDir(dir.path()).mkdir("folder.png"));
  Actions(fixture)->Save({dir.filePath(name), 1, false});
  // Checked first because front() below needs a non-empty list.
  QCOMPARE(fixture.Errors.size(), 1);
  QVERIFY2(fixture.Errors.front().startsWith("The picture was not saved: "),
           qPrintable(fixture.Errors.front()));
  QVERIFY2(fixture.Errors.front().contains(message), qPrintable(fixture.Errors.front()));
  // Hidden entries are listed too, so a leftover temporary file with a leading dot would be
  // noticed, as would a newly created "missing" folder.
  QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
           QStringList{"folder.png"});
}

// By the shortcut in the view window.
void PictureActionsTest::copyPutsThePictureOnTheClipboard() {
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  ChangeAngle(fixture);
  // Emptied so that an image left by something else cannot pass for the copy.
  QApplication::clipboard()->clear();
  fixture.View().activateWindow();
  // A window shortcut fires only in the active window, and activation may arrive later through the
  // event loop.
  QVERIFY(QTest::qWaitForWindowActive(&fixture.View()));
  QTest::keyClick(&fixture.View(), Qt::Key_C, Qt::ControlModifier);
  const QImage copied = QApplication::clipboard()->image();
  QCOMPARE(copied.size(), QSize(600, 600));
  // Both sides are brought to one pixel format, since QImage's comparison treats images of
  // different formats as unequal.
  QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
           fixture.View().Image()->Picture().convertToFormat(QImage::Format_RGB32));
}

void PictureActionsTest::exactOcclusionDrawsThePictureAgain_data() {
  QTest::addColumn<bool>("progressive");
  QTest::newRow("whole surface") << false;
  QTest::newRow("progressive") << true;
}

// Switched on and off, the item draws the picture again by the rendering
// that made it: the engine's exact picture, then the painter's again.
void PictureActionsTest::exactOcclusionDrawsThePictureAgain() {
  QFETCH(bool, progressive);
  TPanelFixture fixture;
  QVERIFY(fixture.ShowActive());
  if (progressive) {
    QTest::mouseClick(fixture.Control("Start_Button"), Qt::LeftButton);
  } else {
    ChangeAngle(fixture);
  }
  const QByteArray painter = PictureBytes(fixture);
  const TPanelState panel = fixture.Panel().PanelState();
  // From here the log holds only what the trigger runs, so the check below proves exactly one
  // rendering of the right kind.
  fixture.ClearLog();
  QAction* exact = Actions(fixture)->ExactOcclusionAction();

  exact->trigger();
  QVERIFY(exact->isChecked());
  QCOMPARE(fixture.Plotter().Occlusion, TOcclusion::Exact);
  QCOMPARE(fixture.Handlers(), QStringList{progressive ? "Sroubuj" : "Plocha"});
  // A separate plotter with the same panel state and exact occlusion gives the expected raster,
  // independent of the menu item.
  TPlotter expected;
  expected.Occlusion = TOcclusion::Exact;
  TNullHost host;
  if (progressive) {
    expected.Sroubuj(panel, host);
  } else {
    expected.Plocha(panel, host);
  }
  const QByteArray exactBytes = PictureBytes(fixture);
  // Without this difference, the comparison that follows would also pass if switching had drawn
  // nothing.
  QVERIFY(exactBytes != painter);
  QVERIFY(exactBytes == QByteArray(reinterpret_cast<const char*>(expected.Draw3D.Bits()),
                                   static_cast<qsizetype>(expected.Draw3D.BytesPerLine()) *
                                       expected.Draw3D.Height()));

  exact->trigger();
  QVERIFY(!exact->isChecked());
  QCOMPARE(fixture.Plotter().Occlusion, TOcclusion::Painter);
  // Byte equality with the first picture shows that the exact rendering leaves nothing behind in
  // the plotter that alters the painter's result.
  QCOMPARE(PictureBytes(fixture), painter);
  QVERIFY(fixture.Errors.isEmpty());
}

VELTRANE_GUI_TEST(PictureActionsTest)
#include "PictureActionsTest.moc"
