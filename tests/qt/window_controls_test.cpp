// The window's controls as the window logic uses them: the pickers and their texts going in and out, the
// result list, message boxes and file dialogs.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <string>
#include <vector>

#include "app/command_ids.h"
#include "desktop/main_window.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_message_box.h"

using velmar::desktop::MainWindow;
using velmar::platform::Alignment;
using velmar::platform::FileDialogRequest;
using velmar::platform::MessageIcon;
using velmar::platform::QtFileDialogs;
using velmar::platform::QtMessageBox;

namespace {

// Reads the entries from the Qt widget itself, not through the picker's EntryText, so a test
// comparing this list checks what is really on screen.
QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// The result list as the user sees it: one line of cells per row.
QList<QStringList> Shown(const QTreeView* view) {
  // Only top-level rows are read, since rowCount and index are called without a parent. A cell
  // with no data turns into an empty string, so a row whose second cell was never set comes out as
  // {"Boston", ""}.
  QList<QStringList> rows;
  const QAbstractItemModel* model = view->model();
  for (int r = 0; r < model->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString();
    rows << cells;
  }
  return rows;
}

// The model stores alignment as flags that may include a vertical part. The mask keeps just the
// horizontal bits, so AlignRight | AlignVCenter still compares equal to AlignRight.
Qt::Alignment ShownAlignment(const QTreeView* view, int column) {
  return Qt::Alignment(view->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) &
         Qt::AlignHorizontal_Mask;
}

}  // namespace

// Tests that need a window build their own, so no entries, columns or hooks carry over from one to
// the next. They act through the wrappers or through Logic(), then usually look at the Qt widget
// underneath, so both layers have to agree. QtTest runs the private slots, and a slot ending in
// _data fills the table for the test of the same name.
class WindowControlsTest : public QObject {
  Q_OBJECT

 private slots:
  // ---- Pickers ----

  void pickerKeepsEntriesInCaseBlindOrder() {
    MainWindow window("");
    auto& picker = window.StartPicker();
    picker.AddEntry("boston");
    picker.AddEntry("Albany");
    picker.AddEntries({"Concord", "albany", "Burlington"});
    // AddEntry returns the index the entry landed on. Before this call the order is Albany,
    // albany, boston, Burlington, Concord; "BOSTON" equals the entry at 2 when case is ignored, so
    // it goes in at 3 and moves Burlington to 4.
    QCOMPARE(picker.AddEntry("BOSTON"), 3);  // after the equal entry already there
    QCOMPARE(Items(picker.Widget()),
             QStringList({"Albany", "albany", "boston", "BOSTON", "Burlington", "Concord"}));
    QCOMPARE(picker.EntryCount(), 6);
    QCOMPARE(picker.EntryText(2), std::string("boston"));
    // The six entries have indexes 0 to 5, so 6 is one past the end; it gives an empty string.
    QCOMPARE(picker.EntryText(6), std::string());
    // Adding never changes the text field by itself.
    QCOMPARE(picker.Widget()->currentText(), QString());
    picker.Clear();
    QCOMPARE(picker.EntryCount(), 0);
    QCOMPARE(picker.Widget()->count(), 0);
  }

  void pickerTakesNoTextOfItsOwn() {
    MainWindow window("");
    QComboBox* combo = window.StartPicker().Widget();
    QVERIFY(combo->isEditable());
    // With Qt's default policy, pressing Return in an editable combo box would add the typed text
    // to the entries.
    QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);
    QVERIFY(combo->completer() == nullptr);  // typed text is not completed from the entries
  }

  void typedTextReadsBackAsTyped() {
    MainWindow window("");
    window.show();
    auto& picker = window.StartPicker();
    picker.AddEntries({"Boston 42.36 -71.06", "Albany 42.65 -73.76"});
    // Starts with an entry shown, so that the text read later must come from the field and not
    // from the entry selected earlier.
    picker.Select(0);
    QLineEdit* field = picker.Widget()->lineEdit();
    field->clear();
    QTest::keyClicks(field, "bos");
    // "bos" is also a case-blind beginning of the Boston entry, yet it reads back as three
    // letters: prefix matching applies to text the program writes, not to what the user types.
    QCOMPARE(picker.Text(), std::string("bos"));
    QTest::keyClicks(field, "ton ");
    QCOMPARE(picker.Text(), std::string("boston "));
    // The logic's copy of the texts is separate from the controls; it takes over the typed text
    // here, trailing space included.
    window.Logic().Texts().TakeFromControls();
    QCOMPARE(window.Logic().Texts().StartCity(), std::string("boston "));
    QCOMPARE(picker.EntryCount(), 2);  // typing adds no entry
  }

  void selectedEntryReadsBackInItsOwnBytes() {
    MainWindow window("");
    auto& picker = window.DestinationPicker();
    // The literal is split because a hex escape takes as many hex digits as follow it: in one
    // piece, the "a" of "al" would become part of \xe9.
    const std::string latin1 =
        "Montr\xe9"
        "al";  // not UTF-8: shown as Latin-1
    picker.AddEntries({latin1, "Ottawa"});
    picker.Select(0);
    QCOMPARE(picker.Widget()->currentText(), QString::fromUtf8("Montr\u00e9al"));
    QCOMPARE(picker.Text(), latin1);
    // Typed to look like the entry, it still stands for the entry's own bytes.
    picker.Widget()->setEditText(QString::fromUtf8("Montr\u00e9al"));
    QCOMPARE(picker.Text(), latin1);
    // No entry looks like this text, so there are no original bytes to return and it reads back as
    // UTF-8, where è is the two bytes C3 A8.
    picker.Widget()->setEditText(QString::fromUtf8("Gen\u00e8ve"));
    QCOMPARE(picker.Text(), std::string("Gen\xc3\xa8ve"));
  }

  // The indexes refer to the sorted list, not to the order of adding: Albany 0, Boston 1,
  // Pittsfield 2, Portland 3, Providence 4. That is why "P" finds Pittsfield although Portland was
  // added first.
  void writingSelectsTheFirstCaseBlindPrefixMatch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("shown");
    QTest::newRow("exact") << "Boston" << 1 << "Boston 42.36 -71.06";
    QTest::newRow("other case") << "bOS" << 1 << "Boston 42.36 -71.06";
    QTest::newRow("first of several") << "P" << 2 << "Pittsfield 42.45 -73.25";
    QTest::newRow("empty text: the first entry") << "" << 0 << "Albany 42.65 -73.76";
    // The whole written text must begin the entry. "Bosnia" shares only "Bos" with Boston, so
    // nothing is selected and the text stands in the field as written.
    QTest::newRow("no entry begins so") << "Bosnia" << -1 << "Bosnia";
    QTest::newRow("longer than every entry") << "Boston 42.36 -71.06 x" << -1 << "Boston 42.36 -71.06 x";
  }
  void writingSelectsTheFirstCaseBlindPrefixMatch() {
    QFETCH(QString, text);
    QFETCH(int, selected);
    QFETCH(QString, shown);
    MainWindow window("");
    auto& picker = window.StartPicker();
    picker.AddEntries({"Portland 43.66 -70.26", "Boston 42.36 -71.06", "Albany 42.65 -73.76",
                       "Pittsfield 42.45 -73.25", "Providence 41.82 -71.41"});
    // Pittsfield is selected beforehand, so a write that left the selection alone would fail in
    // every row but "P", which expects 2 itself.
    picker.Select(2);
    window.Logic().Texts().SetStartCity(text.toStdString());
    window.Logic().Texts().PutIntoControls();
    QCOMPARE(picker.Widget()->currentIndex(), selected);
    QCOMPARE(picker.Widget()->currentText(), shown);
    // What was written reads back the same way.
    window.Logic().Texts().TakeFromControls();
    // After a match the full entry comes back, not the text written: "bOS" goes in and "Boston
    // 42.36 -71.06" comes out.
    QCOMPARE(QString::fromStdString(window.Logic().Texts().StartCity()), shown);
  }

  void writtenTextKeepsItsBytes() {
    MainWindow window("");
    // The single byte FC has to survive the round trip through a QString. Converting the shown
    // "Zürich" back to UTF-8 would give the two bytes C3 BC instead, so the controls cannot rely
    // on the displayed text alone.
    window.Logic().Texts().SetDestination("Z\xfcrich");  // no entry matches; not UTF-8
    window.Logic().Texts().SetStatus("Visited Z\xfcrich");
    window.Logic().Texts().PutIntoControls();
    QCOMPARE(window.DestinationPicker().Widget()->currentText(), QString::fromUtf8("Z\u00fcrich"));
    QCOMPARE(window.StatusField().Widget()->text(), QString::fromUtf8("Visited Z\u00fcrich"));
    window.Logic().Texts().TakeFromControls();
    QCOMPARE(window.Logic().Texts().Destination(), std::string("Z\xfcrich"));
    QCOMPARE(window.Logic().Texts().Status(), std::string("Visited Z\xfcrich"));
  }

  void setCurSelOutsideTheListClearsTheSelection() {
    MainWindow window("");
    auto& picker = window.StartPicker();
    picker.AddEntries({"Albany", "Boston"});
    picker.Select(1);
    // With two entries, just 0 and 1 are valid. An index past the end drops the selection but
    // leaves "Boston" in the field, whereas -1 below empties the field as well.
    picker.Select(5);
    QCOMPARE(picker.Widget()->currentIndex(), -1);
    QCOMPARE(picker.Text(), std::string("Boston"));
    picker.Select(-1);
    QCOMPARE(picker.Text(), std::string());
  }

  // ---- Result list ----

  void columnsTakeTitleAlignmentAndWidth() {
    MainWindow window("");
    auto& list = window.ResultList();
    QTreeView* view = window.ResultList().Widget();
    // The order grows as City; City, Mileage; City, Mileage, Direction; and then From goes in at
    // 1, pushing Mileage to 2 and Direction to 3. City asks for Right so that the check on column
    // 0 proves the request is overridden.
    list.InsertColumn(1, "City", Alignment::Right, 90);  // no column yet: becomes the first
    list.InsertColumn(1, "Mileage", Alignment::Right, 65);
    list.InsertColumn(7, "Direction", Alignment::Left, 70);  // past the end: appended
    list.InsertColumn(1, "From", Alignment::Left, 80);
    QCOMPARE(view->model()->columnCount(), 4);
    QStringList titles;
    for (int c = 0; c < 4; ++c) titles << view->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titles, QStringList({"City", "From", "Mileage", "Direction"}));
    QCOMPARE(ShownAlignment(view, 0), Qt::AlignLeft);  // the first column always reads left
    QCOMPARE(ShownAlignment(view, 1), Qt::AlignLeft);
    QCOMPARE(ShownAlignment(view, 2), Qt::AlignRight);
    // Widths must move along with their columns: Mileage was inserted at 1 with 65 and still has
    // 65 at index 2.
    QCOMPARE(view->header()->sectionSize(0), 90);
    QCOMPARE(view->header()->sectionSize(1), 80);
    QCOMPARE(view->header()->sectionSize(2), 65);
    QCOMPARE(view->header()->sectionSize(3), 70);
    // A tree view's header stretches its last section by default, which would make Direction fill
    // the remaining space instead of keeping its 70.
    QVERIFY(!view->header()->stretchLastSection());
    // Cells follow their column's alignment.
    list.InsertRow(0, "Boston");
    list.SetCell(0, 2, "47 miles");
    const auto cell = [&](int c) {
      return Qt::Alignment(view->model()->index(0, c).data(Qt::TextAlignmentRole).toInt()) &
             Qt::AlignHorizontal_Mask;
    };
    QCOMPARE(cell(0), Qt::AlignLeft);
    QCOMPARE(cell(2), Qt::AlignRight);
    QCOMPARE(window.ResultList().ColumnAlignment(0), Alignment::Left);
    QCOMPARE(window.ResultList().ColumnWidth(2), 65);
    QCOMPARE(window.ResultList().ColumnTitle(3), std::string("Direction"));
  }

  void rowsInsertAtTheirIndexOrAppend() {
    MainWindow window("");
    auto& list = window.ResultList();
    list.InsertColumn(0, "City", Alignment::Left, 90);
    list.InsertColumn(1, "Level", Alignment::Right, 50);
    list.InsertRow(0, "Boston");
    list.InsertRow(1, "Worcester");
    // From Boston, Worcester the rows become Albany, Boston, Worcester, then Hartford at the end,
    // and Concord at 2 pushes Worcester to 3 and Hartford to 4. The SetCell calls below use these
    // final indexes.
    list.InsertRow(0, "Albany");     // at 0: on top
    list.InsertRow(99, "Hartford");  // past the end: appended
    list.InsertRow(2, "Concord");
    list.SetCell(0, 1, "0");
    list.SetCell(4, 1, "3");
    // The five rows are 0 to 4. The comparison below covers the whole table, so a row or column
    // created by these two calls would fail it.
    list.SetCell(5, 1, "lost");  // no such row: left alone
    list.SetCell(1, 7, "lost");  // no such column
    QCOMPARE(Shown(window.ResultList().Widget()),
             QList<QStringList>(
                 {{"Albany", "0"}, {"Boston", ""}, {"Concord", ""}, {"Worcester", ""}, {"Hartford", "3"}}));
  }

  void clearingLeavesNeitherRowsNorColumns() {
    MainWindow window("");
    auto& logic = window.Logic();
    auto& list = window.ResultList();
    QTreeView* view = window.ResultList().Widget();
    logic.Screen().ShowColumns({});  // already empty: stays so
    QCOMPARE(view->model()->columnCount(), 0);
    for (int c = 0; c < 3; ++c) list.InsertColumn(c, "Column", Alignment::Right, 40);
    for (int r = 0; r < 4; ++r) list.InsertRow(r, "row");
    // The columns and rows were put straight into the list, but the clearing goes through the
    // logic's screen, as a command would do it. Rows must go together with the columns, or old
    // ones would reappear beside "Boston" once a new column is inserted.
    logic.Screen().ShowColumns({});
    QCOMPARE(view->model()->columnCount(), 0);
    QCOMPARE(view->model()->rowCount(), 0);
    QCOMPARE(view->header()->count(), 0);
    QVERIFY(!window.ResultList().DeleteColumn(0));  // none left
    // The list is ready for the next command.
    list.InsertColumn(0, "Source", Alignment::Left, 90);
    list.InsertRow(0, "Boston");
    QCOMPARE(Shown(view), QList<QStringList>({{"Boston"}}));
    QCOMPARE(view->header()->sectionSize(0), 90);
  }

  // A row made before any column keeps its text as the first cell once columns come.
  void rowBeforeColumnsKeepsItsText() {
    MainWindow window("");
    auto& list = window.ResultList();
    // The text has no column to be shown in yet, so it has to be kept until the first column
    // arrives. The second column then adds an empty cell to the row.
    list.InsertRow(0, "Boston");
    list.InsertColumn(0, "City", Alignment::Left, 90);
    list.InsertColumn(1, "Miles", Alignment::Right, 50);
    QCOMPARE(Shown(window.ResultList().Widget()), QList<QStringList>({{"Boston", ""}}));
  }

  void cellsShowLatin1Names() {
    MainWindow window("");
    auto& list = window.ResultList();
    list.InsertColumn(0, "City", Alignment::Left, 90);
    list.InsertRow(0,
                   "Montr\xe9"
                   "al");
    QCOMPARE(Shown(window.ResultList().Widget()), QList<QStringList>({{QString::fromUtf8("Montr\u00e9al")}}));
    // The cell shows é, but CellText returns the original single byte E9, just as the pickers do.
    QCOMPARE(window.ResultList().CellText(0, 0), std::string("Montr\xe9"
                                                             "al"));
  }

  // ---- Message boxes and file dialogs ----

  void warningGoesToTheHookWithCaptionAndIcon() {
    MainWindow window("");
    // Holds copies as std::string, because the hook receives string views that need not outlive
    // the call. Inside this test the name hides the Shown function above.
    struct Shown {
      std::string text, caption;
      MessageIcon icon;
    };
    std::vector<Shown> shown;
    // The hook stands in for the modal box, which would otherwise wait for someone to dismiss it.
    window.MessageBoxes().SetHook([&](std::string_view text, std::string_view caption, MessageIcon icon) {
      shown.push_back({std::string(text), std::string(caption), icon});
    });
    window.FileDialogs().SetOpenHook(
        [](const FileDialogRequest&) { return std::string(VELMAR_TEST_DATA "/short.aaa"); });
    window.Logic().OnCommand(velmar::command::kOpen);
    window.StartPicker().Widget()->setEditText("Nowhere");
    window.Logic().OnCommand(velmar::command::kListRoadsFromStartCity);
    // The count is checked first because a failing QCOMPARE leaves the test, so shown[0] is never
    // read from an empty vector. A count of one also shows that opening the map reported nothing.
    QCOMPARE(shown.size(), std::size_t{1});
    QCOMPARE(shown[0].text, std::string("NO SUCH NODE IN LIST OF CITIES"));
    QCOMPARE(shown[0].caption, std::string("Velmar"));
    QCOMPARE(shown[0].icon, MessageIcon::Exclamation);
  }

  void fileErrorReportedWithTheStopIcon() {
    MainWindow window("");
    std::vector<std::pair<std::string, MessageIcon>> shown;
    window.MessageBoxes().SetHook(
        [&](std::string_view text, std::string_view, MessageIcon icon) { shown.emplace_back(text, icon); });
    window.FileDialogs().SetOpenHook(
        [](const FileDialogRequest&) { return std::string("/no/such/dir/x.aaa"); });
    window.Logic().OnCommand(velmar::command::kOpen);
    QCOMPARE(shown.size(), std::size_t{1});
    // Only the path is looked for, which leaves the rest of the message free to change.
    QVERIFY(shown[0].first.find("/no/such/dir/x.aaa") != std::string::npos);
    QCOMPARE(shown[0].second, MessageIcon::Stop);
  }

  void realMessageBoxHasCaptionOkAndIcon_data() {
    // The enums travel through the table as int, which needs no metatype declaration, and the icon
    // is cast back before use.
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("expected");
    QTest::newRow("exclamation") << int(MessageIcon::Exclamation) << int(QMessageBox::Warning);
    QTest::newRow("stop") << int(MessageIcon::Stop) << int(QMessageBox::Critical);
  }
  void realMessageBoxHasCaptionOkAndIcon() {
    QFETCH(int, icon);
    QFETCH(int, expected);
    MainWindow window("");
    // MakeBox only builds the box, so its properties can be read without showing it or running an
    // event loop.
    const auto box =
        QtMessageBox::MakeBox("THERE IS A CYCLE IN THE GRAPH", "Velmar", MessageIcon(icon), &window);
    QCOMPARE(box->windowTitle(), QString("Velmar"));
    QCOMPARE(box->text(), QString("THERE IS A CYCLE IN THE GRAPH"));
    QCOMPARE(int(box->icon()), expected);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box->parentWidget(), &window);
  }

  // Without a hook the box is modal and returns once dismissed.
  void realMessageBoxReturnsWhenDismissed() {
    MainWindow window("");
    window.show();
    bool sawBox = false;
    // Must be queued before Show, which does not return until the box is dismissed; the timer
    // fires inside the box's own event loop. The text is noted before the click, since the click
    // closes the box.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      sawBox = box != nullptr && box->text() == "NO SUCH NODE IN LIST OF CITIES";
      if (box != nullptr) box->button(QMessageBox::Ok)->click();
    });
    window.MessageBoxes().Show("NO SUCH NODE IN LIST OF CITIES", "Velmar", MessageIcon::Exclamation);
    QVERIFY(sawBox);
  }

  void openDialogAsRequested() {
    // The third and fourth fields combine into the first name filter, description then pattern in
    // brackets, and the pairs at the end are added after it in the same form.
    FileDialogRequest request{"aaa",   "short.aaa",      "AAA Mileage Files (.aaa)",
                              "*.aaa", VELMAR_TEST_DATA, {{"Road networks", "*.aaa *.gr"}}};
    const auto dialog = QtFileDialogs::MakeDialog(request, QFileDialog::AcceptOpen, nullptr);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);  // a file that does not exist is accepted
    QCOMPARE(dialog->defaultSuffix(), QString("aaa"));
    // The first filter is chosen at first; the others follow it.
    QCOMPARE(dialog->nameFilters(),
             QStringList({"AAA Mileage Files (.aaa) (*.aaa)", "Road networks (*.aaa *.gr)"}));
    // Just the "(*.aaa)" pattern is hidden; the "(.aaa)" stays because it belongs to the
    // description.
    QCOMPARE(dialog->selectedNameFilter(), QString("AAA Mileage Files (.aaa)"));  // its details hidden
    // Canonical paths are compared so that a symbolic link or ".." in the data directory's path
    // makes no difference.
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(VELMAR_TEST_DATA).canonicalPath());
    QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QString("short.aaa"));
  }

  void saveDialogReplacesWithoutAsking() {
    FileDialogRequest request{"cit", "cities.cit", "City List Files (.cit)", "*.cit", "", {}};
    const auto dialog = QtFileDialogs::MakeDialog(request, QFileDialog::AcceptSave, nullptr);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dialog->defaultSuffix(), QString("cit"));
  }

  void realOpenDialogAnswersWithTheChosenPath() {
    MainWindow window("");
    window.show();
    // Queued ahead of ChooseFileToOpen for the same reason as with the message box: the call
    // blocks while the dialog is open.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      // Picks a different file from the suggested short.aaa, so the answer must come from the
      // choice made in the dialog.
      dialog->selectFile(VELMAR_TEST_DATA "/usa.aaa");
      // QFileDialog declares accept as protected, so it is called by name through the meta-object
      // system.
      QMetaObject::invokeMethod(dialog, "accept");
    });
    FileDialogRequest request{"aaa", "short.aaa", "AAA Mileage Files (.aaa)", "*.aaa", VELMAR_TEST_DATA, {}};
    const std::optional<std::string> chosen = window.FileDialogs().ChooseFileToOpen(request);
    QVERIFY(chosen.has_value());
    QCOMPARE(QFileInfo(QString::fromStdString(*chosen)).canonicalFilePath(),
             QFileInfo(VELMAR_TEST_DATA "/usa.aaa").canonicalFilePath());

    // Queued only now that the first dialog has closed, or it could have rejected that one.
    // Cancelling must give no value at all rather than an empty path or the suggested name.
    QTimer::singleShot(0, [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    QVERIFY(!window.FileDialogs().ChooseFileToOpen(request).has_value());
  }
};

QTEST_MAIN(WindowControlsTest)
#include "window_controls_test.moc"
