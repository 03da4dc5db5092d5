// The window's long lists at a million entries, on the offscreen platform: the result list filled as a
// shortest-path table (and the memory a row takes, next to rows held as vectors of strings), scrolled and
// repainted; the start picker's list opened, and Enter in its field with a text that no entry has.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeView>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/entry_list.h"
#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_list_view.h"

namespace {

using velmar::platform::QtComboBox;
using velmar::platform::QtListView;

std::string CityName(std::size_t i) {
  char name[24];  // room for any size_t
  std::snprintf(name, sizeof name, "C%06zu", i);
  return name;
}

std::size_t HeapInUse() {
  return mallinfo2().uordblks;
}

void FillTable(QtListView& list, std::size_t rows) {
  list.InsertColumn(0, "City", velmar::platform::Alignment::Left, 95);
  list.InsertColumn(1, "Distance", velmar::platform::Alignment::Right, 70);
  for (std::size_t i = 0; i < rows; ++i) {
    list.InsertRow(static_cast<int>(i), CityName(i));
    list.SetCell(static_cast<int>(i), 1, std::to_string(i % 7919 * 13) + " miles");
  }
}

void BM_ResultListFill(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  double heapPerRow = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    QtListView list(nullptr);
    FillTable(list, rows);
    heapPerRow = static_cast<double>(HeapInUse() - before) / static_cast<double>(rows);
    benchmark::DoNotOptimize(list.RowCount());
    delete list.Widget();
  }
  state.counters["heap_bytes_per_row"] = heapPerRow;
}
BENCHMARK(BM_ResultListFill)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer: the same rows as a vector of rows of strings, the way a list holds them cell by cell.
void BM_PlainRowsFill(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  double heapPerRow = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    std::vector<std::vector<std::string>> table;
    for (std::size_t i = 0; i < rows; ++i) {
      table.push_back(std::vector<std::string>(2));
      table.back()[0] = CityName(i);
      table.back()[1] = std::to_string(i % 7919 * 13) + " miles";
    }
    heapPerRow = static_cast<double>(HeapInUse() - before) / static_cast<double>(rows);
    benchmark::DoNotOptimize(table.size());
  }
  state.counters["heap_bytes_per_row"] = heapPerRow;
}
BENCHMARK(BM_PlainRowsFill)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A page up or down anywhere in the list, painted at once.
void BM_ResultListScroll(benchmark::State& state) {
  QtListView list(nullptr);
  QTreeView* view = list.Widget();
  view->resize(380, 300);
  FillTable(list, static_cast<std::size_t>(state.range(0)));
  view->show();
  QApplication::processEvents();
  std::mt19937 random(3);
  QScrollBar* bar = view->verticalScrollBar();
  for (auto _ : state) {
    bar->setValue(static_cast<int>(random() % static_cast<unsigned>(bar->maximum() + 1)));
    view->viewport()->repaint();
  }
  delete view;
}
BENCHMARK(BM_ResultListScroll)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The start picker's entries of a million cities, made on demand; asciiOnly false treats them as a list that
// may hold other bytes, and sorted false as one whose order is not known, which every search reads in turn.
class Entries : public velmar::platform::EntryList {
 public:
  Entries(std::size_t count, bool asciiOnly, bool sorted = true)
      : count_(count), asciiOnly_(asciiOnly), sorted_(sorted) {}
  std::size_t Count() const override { return count_; }
  std::string Text(std::size_t index) const override { return CityName(index) + " 38.60 -81.49"; }
  bool AsciiOnly() const override { return asciiOnly_; }
  bool Sorted() const override { return sorted_; }

 private:
  std::size_t count_;
  bool asciiOnly_;
  bool sorted_;
};

void BM_PickerEnter(benchmark::State& state) {
  QWidget window;
  QtComboBox picker(&window);
  picker.SetEntryList(std::make_shared<Entries>(static_cast<std::size_t>(state.range(0)), state.range(1) != 0,
                                                state.range(2) != 0));
  window.show();
  QLineEdit* field = picker.Widget()->lineEdit();
  // A text beyond ASCII, as typed for a name with an accent.
  const QString text = state.range(3) != 0 ? QStringLiteral("C5000") : QStringLiteral("C5\u00E9000");
  for (auto _ : state) {
    field->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
  }
}
BENCHMARK(BM_PickerEnter)
    ->ArgNames({"entries", "ascii", "sorted", "ascii_text"})
    ->Args({1000000, 1, 1, 1})
    ->Args({1000000, 0, 1, 1})
    ->Args({1000000, 0, 1, 0})
    ->Args({1000000, 0, 0, 0})
    ->Unit(benchmark::kMillisecond);

void BM_PickerOpenList(benchmark::State& state) {
  QWidget window;
  QtComboBox picker(&window);
  picker.SetEntryList(std::make_shared<Entries>(static_cast<std::size_t>(state.range(0)), true));
  window.show();
  for (auto _ : state) {
    static_cast<QComboBox*>(picker.Widget())->showPopup();  // as a click on the arrow
    QApplication::processEvents();
    picker.Widget()->hidePopup();
  }
}
BENCHMARK(BM_PickerOpenList)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
