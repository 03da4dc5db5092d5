// The main window's layout: the template in dialog units at the shipped font's base units, resizing, fitting
// the screen, look at opening.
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

#include "app/window_template.h"
#include "desktop/main_window.h"
#include "platform/qt/shipped_fonts.h"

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
  // The base units the template is laid out with: those of the shipped face.
  static constexpr QPoint kBase{6, 13};
  static int Scale(int dialogUnits, int base, int divisor) {
    return (dialogUnits * base + divisor / 2) / divisor;
  }
  static QRect Expected(const QRect& du, QPoint base) {
    return {Scale(du.x(), base.x(), 4), Scale(du.y(), base.y(), 8), Scale(du.width(), base.x(), 4),
            Scale(du.height(), base.y(), 8)};
  }

 private slots:
  // The window writes in the shipped face, whatever faces the machine has, and that face measures the base
  // units the template is laid out with; the map labels are in the shipped face too.
  void fontsAreTheShippedFaces() {
    MainWindow window("");
    QCOMPARE(window.font().family(), QString("Velmar Sans Condensed"));
    QCOMPARE(QFontInfo(window.font()).family(), QString("Velmar Sans Condensed"));
    QCOMPARE(window.font().pixelSize(), 11);
    QVERIFY(!QFontInfo(window.font()).fixedPitch());
    const QPoint measured = ExpectedBaseUnits(window.font());
    QCOMPARE(measured, QPoint(window.BaseUnits().x, window.BaseUnits().y));
    QCOMPARE(measured, QPoint(6, 13));
    // Every control writes in the dialog font.
    QCOMPARE(window.StartPicker().Widget()->font(), window.font());
    QCOMPARE(window.MapArea().font(), window.font());
    QCOMPARE(QFontInfo(velmar::platform::MapFont()).family(), QString("Velmar Sans"));
    QCOMPARE(velmar::platform::MapFont().pixelSize(), 11);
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
    QCOMPARE(widget->geometry(), Expected(dialogUnits, kBase));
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
    const QRect full = Expected(dialogUnits, kBase);
    QCOMPARE(picker->pos(), full.topLeft());
    QCOMPARE(picker->width(), full.width());
    QCOMPARE(picker->height(), picker->sizeHint().height());
    QVERIFY(picker->height() < full.height());
    QVERIFY(picker->maxVisibleItems() >= 5);
  }

  // The default window's map area is the frame every map picture is drawn in.
  void windowOpensAtTheTemplateSizeBelowItsMenu() {
    MainWindow window("");
    const QSize client(Scale(644, kBase.x(), 4), Scale(389, kBase.y(), 8));
    QCOMPARE(window.ClientArea()->size(), client);
    QCOMPARE(window.MenuBar()->geometry(), QRect(0, 0, client.width(), window.ClientArea()->y()));
    QVERIFY(window.MenuBar()->height() > 0);
    QVERIFY(!window.MenuBar()->isNativeMenuBar());
    QCOMPARE(window.size(), QSize(client.width(), window.MenuBar()->height() + client.height()));
    QCOMPARE(window.MapArea().size(),
             QSize(velmar::window_template::kMapFrameWidth, velmar::window_template::kMapFrameHeight));
    QVERIFY(window.maximumSize().width() > window.width() && window.maximumSize().height() > window.height());
    QVERIFY(window.minimumSize().width() < window.width() && window.minimumSize().height() < window.height());
  }

  // Resized, the map takes the room and OK keeps its distance from the bottom-right corner; the controls on
  // the left stay where they are, but for the result list's lower rows below the default height.
  void resizedWindowGivesTheMapTheRoom_data() {
    QTest::addColumn<QSize>("clientSize");
    QTest::newRow("maximised on a large screen") << QSize(1900, 1040);
    QTest::newRow("wider only") << QSize(1200, 632);
    QTest::newRow("smaller") << QSize(800, 500);
    QTest::newRow("far below the minimum") << QSize(100, 100);
  }
  void resizedWindowGivesTheMapTheRoom() {
    QFETCH(QSize, clientSize);
    MainWindow window("");
    const auto place = [&window](const char* name) {
      return window.ClientArea()->findChild<QWidget*>(name)->geometry();
    };
    const QRect map = place("mapArea");
    const QRect ok = place("okButton");
    const QRect list = place("resultList");
    const QSize client = window.ClientArea()->size();
    const QStringList fixed = {"startPicker", "destinationPicker", "statusField", "continueButton"};
    QList<QRect> fixedPlaces;
    for (const QString& name : fixed) fixedPlaces << place(qPrintable(name));

    window.resize(clientSize + QSize(0, window.MenuBar()->height()));
    const QSize now = window.ClientArea()->size();
    QVERIFY(now.width() >= window.minimumWidth() && now.width() <= std::max(clientSize.width(), now.width()));
    const QSize grown = now - client;
    QCOMPARE(place("mapArea"), QRect(map.topLeft(), map.size() + grown));
    QCOMPARE(place("okButton"), ok.translated(grown.width(), grown.height()));
    for (int i = 0; i < fixed.size(); ++i) QCOMPARE(place(qPrintable(fixed[i])), fixedPlaces[i]);
    QCOMPARE(place("resultList").topLeft(), list.topLeft());
    QCOMPARE(place("resultList").height(), std::min(list.height(), list.height() + grown.height()));
    // Everything stays inside the client area, and the map never reaches OK or the controls on the left.
    for (QWidget* child : window.ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QVERIFY2(QRect(QPoint(0, 0), now).contains(child->geometry()), qPrintable(child->objectName()));
    }
    QVERIFY(place("mapArea").bottom() < place("okButton").top());
    QVERIFY(place("mapArea").left() > place("resultList").right());
    QVERIFY(place("mapArea").width() >= 160 && place("mapArea").height() >= 160);
    QVERIFY(place("resultList").height() >= 60);
  }

  // Where the default size does not fit the screen, the window opens at the largest size that does.
  void opensAtTheLargestSizeThatFits_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("atDefault");
    QTest::newRow("a large screen") << QRect(0, 0, 1920, 1040) << true;
    QTest::newRow("1600 x 1000 at scale 2, less a panel") << QRect(0, 24, 800, 476) << false;
    QTest::newRow("a narrow one") << QRect(100, 0, 640, 900) << false;
  }
  void opensAtTheLargestSizeThatFits() {
    QFETCH(QRect, available);
    QFETCH(bool, atDefault);
    MainWindow window("");
    const QSize defaultSize = window.size();
    window.FitToScreen(available);
    QCOMPARE(window.size() == defaultSize, atDefault);
    QVERIFY(available.contains(window.geometry()));
    QVERIFY(window.width() == std::min(defaultSize.width(), available.width()));
    QVERIFY(window.height() == std::min(defaultSize.height(), available.height()));
    for (QWidget* child : window.ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QVERIFY2(QRect(QPoint(0, 0), window.ClientArea()->size()).contains(child->geometry()),
               qPrintable(child->objectName()));
    }
  }

  void captionFrameAndIcon() {
    MainWindow window("");
    QCOMPARE(window.windowTitle(), QString("Velmar"));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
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
    QVERIFY(window.Logic().CurrentNetwork() == nullptr);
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
