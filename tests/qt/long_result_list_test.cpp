// The window's result list holding more rows than a view can lay out: the rows are read from their source,
// a window of them at a time, and every row can be reached by the list's own scroll bar and keys.
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

#include <memory>
#include <string>

#include "platform/qt/qt_list_view.h"

namespace {

using velmar::platform::Alignment;
using velmar::platform::QtListView;

// Makes each cell from its row number, so a source of three million rows takes no more memory than
// one of four. Column 0 gives "r" and column 1 "d" before the number, as in "d2999999" for the
// last row; a row or column out of range gives an empty text.
class NumberedRows : public velmar::platform::RowSource {
 public:
  explicit NumberedRows(std::size_t count) : count_(count) {}
  std::size_t RowCount() const override { return count_; }
  std::size_t ColumnCount() const override { return 2; }
  std::string Cell(std::size_t row, std::size_t column) const override {
    return row < count_ && column < 2 ? (column == 0 ? "r" : "d") + std::to_string(row) : "";
  }

 private:
  std::size_t count_;
};

class LongResultListTest : public QObject {
  Q_OBJECT

 private:
  // The first-cell texts of the rows the view is given.
  static QStringList ShownRows(const QTreeView& view) {
    // Reads the view's model and not the list, so it returns just the rows laid out at the moment,
    // which for a long source is a small part of them.
    QStringList texts;
    for (int r = 0; r < view.model()->rowCount(); ++r) texts << view.model()->index(r, 0).data().toString();
    return texts;
  }

  // The window is declared before the list, so it exists when the list takes it as parent and is
  // destroyed after it. The fixed height of 200 pixels keeps the number of rows in view small.
  struct Shown {
    QWidget window;
    QtListView list{&window};
    Shown() {
      window.resize(240, 200);
      list.Widget()->setGeometry(0, 0, 240, 200);
      list.InsertColumn(0, "City", Alignment::Left, 90);
      list.InsertColumn(1, "Distance", Alignment::Right, 70);
      window.show();
    }
  };

 private slots:
  void ReadsEveryRowFromTheSourceAndLaysOutOnlyAWindow() {
    Shown shown;
    shown.list.ShowRows(std::make_shared<NumberedRows>(3'000'000));
    QCOMPARE(shown.list.RowCount(), 3'000'000);
    QCOMPARE(shown.list.CellText(2'999'999, 1), std::string("d2999999"));
    QCOMPARE(shown.list.CellText(5, 2), std::string());
    QTreeView& view = *shown.list.Widget();
    QVERIFY(view.model()->rowCount() > 0);
    QVERIFY(view.model()->rowCount() < 100);
    QCOMPARE(ShownRows(view).front(), QString("r0"));
    // The bar checked here is the view's built-in one, which would cover only the rows laid out.
    QVERIFY(!view.verticalScrollBar()->isVisible());
  }

  void ShowRowAndTheKeysReachAnyRow() {
    Shown shown;
    shown.list.ShowRows(std::make_shared<NumberedRows>(3'000'000));
    QTreeView& view = *shown.list.Widget();
    shown.list.ShowRow(2'000'000);
    QVERIFY(ShownRows(view).contains("r2000000"));
    shown.list.ShowRow(2'000'001);  // one further: scrolled by one row
    QVERIFY(ShownRows(view).contains("r2000001"));
    // The row shown before must still be there: a step of one may not jump to a fresh window.
    QVERIFY(ShownRows(view).contains("r2000000"));

    view.setFocus();
    QTest::keyClick(&view, Qt::Key_End);
    QCOMPARE(view.currentIndex().data().toString(), QString("r2999999"));
    QCOMPARE(ShownRows(view).back(), QString("r2999999"));
    QTest::keyClick(&view, Qt::Key_Up);
    QCOMPARE(view.currentIndex().data().toString(), QString("r2999998"));
    QTest::keyClick(&view, Qt::Key_Home);
    QCOMPARE(view.currentIndex().data().toString(), QString("r0"));
    QTest::keyClick(&view, Qt::Key_Up);  // at the top nothing moves
    QCOMPARE(view.currentIndex().data().toString(), QString("r0"));
    const int window = view.model()->rowCount();
    for (int i = 0; i < window + 2; ++i) QTest::keyClick(&view, Qt::Key_Down);
    // Starting at r0, two presses more than the rows laid out force the window to move. With 10
    // rows laid out, 12 presses must end on r12.
    QCOMPARE(view.currentIndex().data().toString(), QString("r%1").arg(window + 2));
  }

  void ChangesAfterASmallSourceActOnStoredRows() {
    Shown shown;
    shown.list.ShowRows(std::make_shared<NumberedRows>(4));
    QTreeView& view = *shown.list.Widget();
    QCOMPARE(view.model()->rowCount(), 4);
    shown.list.InsertRow(1, "new");
    shown.list.SetCell(4, 1, "changed");
    // The insertion at 1 pushes the old rows down, so index 4 is now r3, and its second cell
    // changes from "d3" to "changed".
    QCOMPARE(ShownRows(view), QStringList({"r0", "new", "r1", "r2", "r3"}));
    QCOMPARE(shown.list.CellText(4, 1), std::string("changed"));
  }

  void ClearingTheListGivesTheViewItsOwnScrollBarBack() {
    Shown shown;
    shown.list.ShowRows(std::make_shared<NumberedRows>(3'000'000));
    shown.list.ClearRows();
    QCOMPARE(shown.list.RowCount(), 0);
    // Forty rows are stored one by one, more than 200 pixels can show, so the view needs its own
    // bar.
    for (int r = 0; r < 40; ++r) shown.list.InsertRow(r, "row" + std::to_string(r));
    QTreeView& view = *shown.list.Widget();
    QCOMPARE(view.model()->rowCount(), 40);
    QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    shown.list.ShowRow(39);
    // Lets the pending layout run; the bar's visibility and range are settled only then.
    QCoreApplication::processEvents();
    QVERIFY(view.verticalScrollBar()->isVisible());
    QVERIFY(view.verticalScrollBar()->value() > 0);
  }
};

}  // namespace

// Creates the application object that widgets need, then runs the private slots. The moc file is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(LongResultListTest)
#include "long_result_list_test.moc"
