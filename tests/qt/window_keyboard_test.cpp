// The window from the keyboard: Continue keeps the focus through a whole walk, F10 opens the menu bar, and
// the start picker shows an entry from its beginning in a field and a list wide enough for its entries.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <string>

#include "app/command_ids.h"
#include "app/main_window_logic.h"
#include "desktop/main_window.h"
#include "platform/qt/qt_text.h"

using velmar::MainWindowLogic;
using velmar::desktop::MainWindow;
using velmar::platform::FileDialogRequest;
using velmar::platform::WindowControls;
namespace command = velmar::command;

namespace {

const std::string kShortMap = std::string(VELMAR_TEST_DATA) + "/short.aaa";
const std::string kUsaMap = std::string(VELMAR_TEST_DATA) + "/usa.aaa";

// At each pause, a later turn of the event loop notes which widget has the focus and presses the key on it,
// as a user stepping from the keyboard would, without touching the mouse or moving the focus.
class KeyboardStepper : public MainWindowLogic {
 public:
  KeyboardStepper(WindowControls controls, std::string samples, Qt::Key key)
      : MainWindowLogic(controls, std::move(samples)), key_(key) {}

  void PauseShown() override {
    QTimer::singleShot(0, [this] {
      QWidget* focused = QApplication::focusWidget();
      focusAtPauses.push_back(focused);
      if (picker != nullptr) cursorAtPauses.push_back(picker->lineEdit()->cursorPosition());
      if ((byMouse || (clickFirst && focusAtPauses.size() == 1)) && continueButton != nullptr) {
        QTest::mouseClick(continueButton, Qt::LeftButton);
      } else if (focused != nullptr && focused == continueButton) {
        QTest::keyClick(focused, key_);
      } else if (continueButton != nullptr) {
        continueButton->click();  // the focus was lost: go on all the same, the test fails on it
      }
    });
  }

  std::vector<QWidget*> focusAtPauses;
  QPushButton* continueButton = nullptr;
  bool byMouse = false;         // Continue clicked with the mouse wherever the focus is
  QComboBox* picker = nullptr;  // when set, where its text field's cursor stands at each pause
  std::vector<int> cursorAtPauses;
  bool clickFirst = false;  // Continue clicked with the mouse at the first pause, then the keyboard

 private:
  Qt::Key key_;
};

std::unique_ptr<MainWindow> OpenWindow(const std::string& map, KeyboardStepper** logic = nullptr,
                                       Qt::Key key = Qt::Key_Space) {
  auto window = std::make_unique<MainWindow>("", [&](WindowControls controls, std::string samples) {
    auto made = std::make_unique<KeyboardStepper>(controls, std::move(samples), key);
    if (logic != nullptr) *logic = made.get();
    return made;
  });
  window->FileDialogs().SetOpenHook(
      [map](const FileDialogRequest&) { return std::optional<std::string>(map); });
  window->show();
  window->activateWindow();
  window->Logic().OnCommand(command::kOpen);
  return window;
}

}  // namespace

class WindowKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  // Continue is off between two pauses; the focus must come back to it each time, or stepping from the
  // keyboard would cost a Tab round a step.
  void continueKeepsTheFocusThroughAWholeWalk_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
  }
  void continueKeepsTheFocusThroughAWholeWalk() {
    QFETCH(int, key);
    KeyboardStepper* logic = nullptr;
    std::unique_ptr<MainWindow> window = OpenWindow(kShortMap, &logic, Qt::Key(key));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->StartPicker().SelectPrefixOrSetText("Boston");
    QPushButton* continueButton = window->ContinueButton().Widget();
    logic->continueButton = continueButton;
    continueButton->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(continueButton));

    window->ActionFor(command::kBreadthFirst)->trigger();

    QVERIFY(QTest::qWaitFor([&] { return !window->Logic().RunActive(); }, 30000));

    // A pause for every city of the network, each pressed from the keyboard on the Continue button.
    QCOMPARE(logic->focusAtPauses.size(), window->Logic().CurrentNetwork()->CityCount());
    for (std::size_t pause = 0; pause < logic->focusAtPauses.size(); ++pause) {
      QVERIFY2(logic->focusAtPauses[pause] == continueButton, qPrintable(QString::number(pause)));
    }
    QVERIFY(!window->Logic().CommandRunning());
    QVERIFY(window->isVisible());
    QCOMPARE(window->ResultList().RowCount(),
             static_cast<int>(window->Logic().CurrentNetwork()->CityCount()));
  }

  // Continue clicked with the mouse takes the focus, as a clicked button does, and keeps it for the next
  // steps: a Space typed next goes to Continue, never into the picker the city was typed in.
  void aClickOnContinueKeepsTheFocusOnIt() {
    KeyboardStepper* logic = nullptr;
    std::unique_ptr<MainWindow> window = OpenWindow(kUsaMap, &logic);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QPushButton* continueButton = window->ContinueButton().Widget();
    QComboBox* picker = window->StartPicker().Widget();
    logic->continueButton = continueButton;
    logic->byMouse = true;
    logic->picker = picker;
    picker->setFocus();
    QTRY_VERIFY(picker->hasFocus());
    picker->lineEdit()->selectAll();
    QTest::keyClicks(picker, "Ravenna");

    window->ActionFor(command::kBreadthFirst)->trigger();

    QVERIFY(QTest::qWaitFor([&] { return !window->Logic().RunActive(); }, 30000));

    QCOMPARE(logic->focusAtPauses.size(), window->Logic().CurrentNetwork()->CityCount());
    for (std::size_t pause = 1; pause < logic->focusAtPauses.size(); ++pause) {
      QVERIFY2(logic->focusAtPauses[pause] == continueButton, qPrintable(QString::number(pause)));
    }
    // The entry the walk started from shows from its beginning all along, the field focused or not.
    QVERIFY(picker->fontMetrics().horizontalAdvance(picker->currentText()) > picker->lineEdit()->width());
    for (std::size_t pause = 0; pause < logic->cursorAtPauses.size(); ++pause) {
      QVERIFY2(logic->cursorAtPauses[pause] == 0, qPrintable(QString::number(pause)));
    }
    QVERIFY(!window->Logic().CommandRunning());
  }

  // A walk chosen from the menu steps from the keyboard from its first pause on, wherever the focus was: OK,
  // off during a pause, used to hand it to the start picker, whose text the first Space replaced. Right on
  // Continue is Continue too, and never moves the focus into a picker.
  void aWalkChosenFromTheMenuStepsFromItsFirstPause_data() {
    QTest::addColumn<QString>("focusedBefore");
    QTest::addColumn<int>("key");
    for (const char* focused : {"okButton", "startPicker", "resultList", "destinationPicker"}) {
      QTest::addRow("%s, Space", focused) << focused << int(Qt::Key_Space);
      QTest::addRow("%s, Right", focused) << focused << int(Qt::Key_Right);
    }
  }
  void aWalkChosenFromTheMenuStepsFromItsFirstPause() {
    QFETCH(QString, focusedBefore);
    QFETCH(int, key);
    KeyboardStepper* logic = nullptr;
    std::unique_ptr<MainWindow> window = OpenWindow(kShortMap, &logic, static_cast<Qt::Key>(key));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->StartPicker().SelectPrefixOrSetText("Boston");
    const std::string start = window->StartPicker().Text();
    QPushButton* continueButton = window->ContinueButton().Widget();
    logic->continueButton = continueButton;
    QWidget* before = window->ClientArea()->findChild<QWidget*>(focusedBefore);
    QVERIFY(before != nullptr);
    before->setFocus();
    QTRY_VERIFY(before->hasFocus() || before->isAncestorOf(QApplication::focusWidget()));

    window->ActionFor(command::kBreadthFirst)->trigger();

    QVERIFY(QTest::qWaitFor([&] { return !window->Logic().RunActive(); }, 30000));

    QCOMPARE(logic->focusAtPauses.size(), window->Logic().CurrentNetwork()->CityCount());
    for (std::size_t pause = 0; pause < logic->focusAtPauses.size(); ++pause) {
      QVERIFY2(logic->focusAtPauses[pause] == continueButton, qPrintable(QString::number(pause)));
    }
    QVERIFY(!window->Logic().CommandRunning());
    QCOMPARE(window->StartPicker().Text(), start);
    QCOMPARE(window->ResultList().RowCount(),
             static_cast<int>(window->Logic().CurrentNetwork()->CityCount()));
    // At the end Continue hands the keyboard to OK, where Space is still Continue, never to a picker.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->OkButton().Widget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(window->StartPicker().Text(), start);
    QVERIFY(window->isVisible());
  }

  // Started from the menu with the focus on OK, which is off during a pause: one click on Continue gives it
  // the keyboard for the rest of the walk. OK, off with the focus at the first pause, used to take it back
  // between two pauses, leaving Space to clear the start picker's text instead of stepping.
  void aClickOnContinueKeepsTheFocusWhenOkHadItBefore() {
    KeyboardStepper* logic = nullptr;
    std::unique_ptr<MainWindow> window = OpenWindow(kShortMap, &logic);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->StartPicker().SelectPrefixOrSetText("Boston");
    const std::string start = window->StartPicker().Text();
    QPushButton* continueButton = window->ContinueButton().Widget();
    logic->continueButton = continueButton;
    logic->clickFirst = true;
    window->OkButton().Widget()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->OkButton().Widget()));

    window->ActionFor(command::kBreadthFirst)->trigger();

    QVERIFY(QTest::qWaitFor([&] { return !window->Logic().RunActive(); }, 30000));

    QCOMPARE(logic->focusAtPauses.size(), window->Logic().CurrentNetwork()->CityCount());
    for (std::size_t pause = 1; pause < logic->focusAtPauses.size(); ++pause) {
      QVERIFY2(logic->focusAtPauses[pause] == continueButton, qPrintable(QString::number(pause)));
    }
    QVERIFY(!window->Logic().CommandRunning());
    QCOMPARE(window->StartPicker().Text(), start);
    QCOMPARE(window->ResultList().RowCount(),
             static_cast<int>(window->Logic().CurrentNetwork()->CityCount()));
  }

  // A user who moves the focus away during a pause keeps it where they put it.
  void focusMovedByTheUserStaysMoved() {
    velmar::platform::QtButton button(new QPushButton(QStringLiteral("Continue")));
    std::unique_ptr<QWidget> owner(new QWidget);
    button.Widget()->setParent(owner.get());
    auto* other = new QLineEdit(owner.get());
    owner->show();
    owner->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(owner.get()));
    button.Widget()->setFocus();
    QTRY_VERIFY(button.Widget()->hasFocus());
    button.Enable(false);
    QVERIFY(!button.Widget()->hasFocus());
    button.Enable(true);
    QVERIFY(button.Widget()->hasFocus());  // back where it was

    button.Enable(false);
    auto* third = new QLineEdit(owner.get());
    third->show();
    third->setFocus();
    QTRY_VERIFY(third->hasFocus());
    button.Enable(true);
    QVERIFY(third->hasFocus());  // the user's choice stands
    QVERIFY(!other->hasFocus());

    // Moved elsewhere and back to where the toolkit had put it: moved all the same.
    button.Widget()->setFocus();
    QTRY_VERIFY(button.Widget()->hasFocus());
    button.Enable(false);
    QWidget* parked = QApplication::focusWidget();
    QVERIFY(parked != nullptr);
    (parked == other ? third : other)->setFocus();
    parked->setFocus();
    QTRY_VERIFY(parked->hasFocus());
    button.Enable(true);
    QVERIFY(parked->hasFocus());
  }

  void f10OpensTheMenuBarAtItsFirstMenu() {
    std::unique_ptr<MainWindow> window = OpenWindow(kShortMap);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->StartPicker().Widget()->setFocus();
    QTest::keyClick(window->StartPicker().Widget(), Qt::Key_F10);
    QMenu* file = window->MenuBar()->actions().first()->menu();
    QTRY_VERIFY(file->isVisible());
    QCOMPARE(window->MenuBar()->activeAction(), window->MenuBar()->actions().first());
    file->close();
    QVERIFY(window->isVisible());
    QVERIFY(!window->Logic().CommandRunning());
  }

  // The usa map's entries are long: "Youngstown,_OH 41.10 -80.65" must show its name, not its coordinates.
  void aLongEntryShowsItsBeginning() {
    std::unique_ptr<MainWindow> window = OpenWindow(kUsaMap);
    QComboBox* picker = window->StartPicker().Widget();
    // The longest entry of all.
    int longest = 0;
    for (int at = 1; at < picker->count(); ++at) {
      if (picker->itemText(at).size() > picker->itemText(longest).size()) longest = at;
    }
    QVERIFY(picker->fontMetrics().horizontalAdvance(picker->itemText(longest)) > picker->lineEdit()->width());
    window->StartPicker().Select(longest);
    QCOMPARE(picker->lineEdit()->cursorPosition(), 0);
    window->StartPicker().SelectPrefixOrSetText(window->StartPicker().EntryText(longest));
    QCOMPARE(picker->lineEdit()->cursorPosition(), 0);
    // Chosen from the keyboard in the closed picker.
    picker->setFocus();
    picker->setCurrentIndex(longest > 0 ? longest - 1 : longest + 1);
    QTest::keyClick(picker, longest > 0 ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(picker->currentIndex(), longest);
    QCOMPARE(picker->lineEdit()->cursorPosition(), 0);
  }

  void theListIsWideEnoughForItsEntries() {
    std::unique_ptr<MainWindow> window = OpenWindow(kUsaMap);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QComboBox* picker = window->StartPicker().Widget();
    int widest = 0;
    for (int at = 0; at < picker->count(); ++at) {
      widest = std::max(widest, picker->view()->fontMetrics().horizontalAdvance(picker->itemText(at)));
    }
    QVERIFY(widest > picker->width());  // the field alone would cut them
    picker->showPopup();
    QAbstractItemView* list = picker->view();
    QTRY_VERIFY(list->isVisible());
    QVERIFY2(list->viewport()->width() >= widest,
             qPrintable(QString("%1 < %2").arg(list->viewport()->width()).arg(widest)));
    picker->hidePopup();
  }
};

QTEST_MAIN(WindowKeyboardTest)
#include "window_keyboard_test.moc"
