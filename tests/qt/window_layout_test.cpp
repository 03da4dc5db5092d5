// The main window's layout: the template in dialog units through the dialog font, fixed size, look at
// opening.
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QtTest>

#include "desktop/main_window.h"

using velmar::desktop::MainWindow;

class WindowLayoutTest : public QObject {
  Q_OBJECT

 private:
  // The base units as the dialog manager measures them, straight from the font.
  static QPoint ExpectedBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {(letters / 26 + 1) / 2, metrics.height()};
  }
  static int Scale(int dialogUnits, int base, int divisor) {
    return (dialogUnits * base + divisor / 2) / divisor;
  }
  static QRect Expected(const QRect& du, QPoint base) {
    return {Scale(du.x(), base.x(), 4), Scale(du.y(), base.y(), 8), Scale(du.width(), base.x(), 4),
            Scale(du.height(), base.y(), 8)};
  }

 private slots:
  void fontIsSansSerifEightPoint() {
    MainWindow window("");
    QCOMPARE(window.font().pointSize(), 8);
    QVERIFY(!QFontInfo(window.font()).fixedPitch());
    QCOMPARE(window.BaseUnits().x, ExpectedBaseUnits(window.font()).x());
    QCOMPARE(window.BaseUnits().y, ExpectedBaseUnits(window.font()).y());
    // Every control writes in the dialog font.
    QCOMPARE(window.StartPicker().Widget()->font(), window.font());
    QCOMPARE(window.MapArea().font(), window.font());
  }

  void controlsFollowTheTemplate_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("dialogUnits");
    QTest::newRow("OK") << "okButton" << QRect(587, 368, 50, 14);
    QTest::newRow("result list") << "resultList" << QRect(7, 231, 191, 151);
    QTest::newRow("map area") << "mapArea" << QRect(200, 14, 437, 349);
    QTest::newRow("status field") << "statusField" << QRect(7, 137, 190, 13);
    QTest::newRow("Continue") << "continueButton" << QRect(60, 165, 66, 17);
    QTest::newRow("start group") << "Starting City" << QRect(7, 7, 100, 106);
    QTest::newRow("destination group") << "Destination City (Dijkstra)" << QRect(113, 8, 85, 105);
  }
  void controlsFollowTheTemplate() {
    QFETCH(QString, control);
    QFETCH(QRect, dialogUnits);
    MainWindow window("");
    QWidget* widget = window.ClientArea()->findChild<QWidget*>(control);
    if (widget == nullptr) {
      for (QGroupBox* group : window.ClientArea()->findChildren<QGroupBox*>()) {
        if (group->title() == control) widget = group;
      }
    }
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->parentWidget(), window.ClientArea());
    QCOMPARE(widget->geometry(), Expected(dialogUnits, ExpectedBaseUnits(window.font())));
  }

  // A picker's template height includes its drop-down list; the field itself is as high as the style makes
  // it.
  void pickersFollowTheTemplate_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("dialogUnits");
    QTest::newRow("start picker") << "startPicker" << QRect(7, 24, 98, 129);
    QTest::newRow("destination picker") << "destinationPicker" << QRect(113, 21, 83, 129);
  }
  void pickersFollowTheTemplate() {
    QFETCH(QString, control);
    QFETCH(QRect, dialogUnits);
    MainWindow window("");
    auto* picker = window.ClientArea()->findChild<QComboBox*>(control);
    QVERIFY(picker != nullptr);
    const QRect full = Expected(dialogUnits, ExpectedBaseUnits(window.font()));
    QCOMPARE(picker->pos(), full.topLeft());
    QCOMPARE(picker->width(), full.width());
    QCOMPARE(picker->height(), picker->sizeHint().height());
    QVERIFY(picker->height() < full.height());
    QVERIFY(picker->maxVisibleItems() >= 5);
  }

  void windowIsTheTemplateSizeBelowItsMenuAndFixed() {
    MainWindow window("");
    const QPoint base = ExpectedBaseUnits(window.font());
    const QSize client(Scale(644, base.x(), 4), Scale(389, base.y(), 8));
    QCOMPARE(window.ClientArea()->size(), client);
    QCOMPARE(window.MenuBar()->geometry(), QRect(0, 0, client.width(), window.ClientArea()->y()));
    QVERIFY(window.MenuBar()->height() > 0);
    QVERIFY(!window.MenuBar()->isNativeMenuBar());
    QCOMPARE(window.size(), QSize(client.width(), window.MenuBar()->height() + client.height()));
    QCOMPARE(window.minimumSize(), window.size());
    QCOMPARE(window.maximumSize(), window.size());
    QVERIFY(!window.isSizeGripEnabled());
  }

  void captionFrameAndIcon() {
    MainWindow window("");
    QCOMPARE(window.windowTitle(), QString("Velmar"));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowTitleHint);
    const QList<QSize> sizes = window.windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(32, 32)));
    QVERIFY(sizes.contains(QSize(16, 16)));
    // Our own drawing: not blank.
    const QImage small = window.windowIcon().pixmap(QSize(16, 16)).toImage();
    QVERIFY(small.pixelColor(8, 8).alpha() > 0);
  }

  void opensCentredOnTheScreen() {
    MainWindow window("");
    const QRect screen = window.screen()->availableGeometry();
    if (window.width() > screen.width() || window.height() > screen.height()) {
      QSKIP("the screen is smaller than the window");
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Before a window manager reports the frame, Qt allows for one of up to 10 x 40 pixels.
    const QPoint offset = window.frameGeometry().center() - screen.center();
    QVERIFY2(std::abs(offset.x()) <= 12 && std::abs(offset.y()) <= 42,
             qPrintable(QString("%1 pixels right, %2 down of the centre").arg(offset.x()).arg(offset.y())));
  }

  // Tab order as the template lists the controls; group boxes, the map and the status field take no focus.
  void tabOrderFollowsTheTemplate() {
    MainWindow window("");
    QStringList order;
    QWidget* widget = window.OkButton().Widget();
    do {
      if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->objectName().isEmpty() &&
          window.ClientArea()->isAncestorOf(widget)) {
        order << widget->objectName();
      }
      widget = widget->nextInFocusChain();
    } while (widget != window.OkButton().Widget());
    QCOMPARE(order,
             QStringList({"okButton", "startPicker", "resultList", "destinationPicker", "continueButton"}));
    QVERIFY(window.OkButton().Widget()->isDefault());
  }

  void stateAtOpening() {
    MainWindow window("");
    window.show();
    QCOMPARE(window.StartPicker().Widget()->count(), 0);
    QCOMPARE(window.StartPicker().Widget()->currentText(), QString());
    QCOMPARE(window.DestinationPicker().Widget()->count(), 0);
    QCOMPARE(window.ResultList().Widget()->model()->columnCount(), 0);
    QCOMPARE(window.ResultList().Widget()->model()->rowCount(), 0);
    QCOMPARE(window.StatusField().Widget()->text(), QString());
    QVERIFY(window.OkButton().Widget()->isEnabled());
    QVERIFY(window.ContinueButton().Widget()->isEnabled());
    QVERIFY(window.Logic().cityList == nullptr);
    QCOMPARE(window.StartGroup()->title(), QString("Starting City"));
    QCOMPARE(window.DestinationGroup()->title(), QString("Destination City (Dijkstra)"));
    QCOMPARE(window.OkButton().Widget()->text(), QString("OK"));
    QCOMPARE(window.ContinueButton().Widget()->text(), QString("Continue"));
    // The status field: centred text in a sunken frame.
    QLabel* status = window.StatusField().Widget();
    QVERIFY(status->alignment() & Qt::AlignHCenter);
    QCOMPARE(status->frameShadow(), QFrame::Sunken);
    QVERIFY(status->frameShape() != QFrame::NoFrame);
    // The result list shows its column titles.
    QVERIFY(!window.ResultList().Widget()->isHeaderHidden());
  }

  // The map area before any network: a white area with the map's one-pixel black frame.
  void mapAreaShowsItsEmptyFrame() {
    MainWindow window("");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage map = window.MapArea().grab().toImage();
    QCOMPARE(map.size(), window.MapArea().size() * map.devicePixelRatio());
    const QPoint middle(map.width() / 2, map.height() / 2);
    QCOMPARE(map.pixelColor(middle), QColor(Qt::white));
    QCOMPARE(map.pixelColor(0, middle.y()), QColor(Qt::black));
  }
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
