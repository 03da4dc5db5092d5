// Long work of a command in the real window: while its box shows, the label below Continue says the window
// is working, and once the box has gone it counts the steps again.
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <semaphore>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/main_window_logic.h"
#include "desktop/main_window.h"
#include "network/network.h"

using velmar::desktop::MainWindow;
using velmar::platform::FileDialogRequest;
using velmar::platform::ProgressDialog;
namespace command = velmar::command;

namespace {

const QString kWorking = QString::fromUtf8("Working\u2026");

// What the window shows of a step: every cell of the list, the status and the marks.
std::vector<std::string> Shown(MainWindow& window) {
  std::vector<std::string> shown;
  auto& list = window.ResultList();
  for (int row = 0; row < list.RowCount(); ++row)
    for (int column = 0; column < list.ColumnCount(); ++column) shown.push_back(list.CellText(row, column));
  shown.push_back(window.StatusField().GetText());
  for (const velmar::City* city : window.Logic().CurrentNetwork()->Cities()) {
    shown.push_back(std::to_string(city->level) + "/" + std::to_string(city->color));
    for (const velmar::Road* road : city->roads) shown.push_back(std::to_string(road->color));
  }
  return shown;
}

}  // namespace

class BusyLabelTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  std::string chain_;
  std::unique_ptr<MainWindow> window_;

  // The chain open and C00000 the start city: a walk of thousands of steps.
  void OpenChain() {
    window_ = std::make_unique<MainWindow>("");
    window_->FileDialogs().SetOpenHook([this](const FileDialogRequest&) { return std::optional(chain_); });
    window_->show();
    window_->ActionFor(command::kOpen)->trigger();
    window_->StartPicker().SelectPrefixOrSetText("C00000");
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    chain_ = dir_.filePath(QStringLiteral("chain.aaa")).toStdString();
    std::ofstream mileage(chain_);
    char name[16];
    char next[16];
    for (int i = 0; i + 1 < 6000; ++i) {
      std::snprintf(name, sizeof name, "C%05d", i);
      std::snprintf(next, sizeof next, "C%05d", i + 1);
      mileage << name << ' ' << next << ' ' << (i % 9 + 1) << '\n';
    }
    QVERIFY(mileage.good());
  }

  void theLabelSaysWorkingWhileARunIsComputed() {
    OpenChain();
    // The run waits at its first report of progress until the box has shown, so it cannot end first.
    std::binary_semaphore held(0);
    std::atomic<bool> waited{false};
    auto& work = window_->RunWork();
    work.SetShowDelay(std::chrono::milliseconds(0));
    work.SetWorkerHook([&](std::uint64_t, std::uint64_t) {
      if (!waited.exchange(true)) held.acquire();
    });
    QString shownText;
    work.SetShownHook([&](ProgressDialog&) {
      shownText = window_->StepCount().text();
      held.release();
    });
    window_->Logic().OnCommand(command::kBreadthFirst);
    if (!waited.exchange(true)) held.release();  // never blocks a worker that did not wait

    QCOMPARE(shownText, kWorking);
    QVERIFY(window_->Logic().Paused());
    QCOMPARE(window_->StepCount().text(),
             QStringLiteral("Step 1 of %1").arg(static_cast<qulonglong>(window_->Logic().StepTotal())));
  }

  void theLabelSaysWorkingWhileRunToEndShowsTheSteps() {
    OpenChain();
    window_->Logic().OnCommand(command::kBreadthFirst);
    QVERIFY(window_->Logic().Paused());
    auto& slices = window_->SlicedWork();
    slices.SetShowDelay(std::chrono::milliseconds(0));
    slices.SetSliceLength(std::chrono::milliseconds(0));
    QString duringText;
    QTimer::singleShot(0, this, [&] {
      if (slices.Dialog() != nullptr) duringText = window_->StepCount().text();
    });
    window_->Logic().OnCommand(command::kRunToEnd);

    QCOMPARE(duringText, kWorking);
    QVERIFY(!window_->Logic().RunActive());
    QVERIFY(window_->StepCount().text() != kWorking);
  }

  void aCancelWhileTheKeptStepsAreShownAgainLeavesAKeptStepAsSteppedTo() {
    OpenChain();
    velmar::MainWindowLogic& logic = window_->Logic();
    logic.OnCommand(command::kDepthFirstPreorder);
    logic.OnCommand(command::kRunToEnd);
    QVERIFY(!logic.RunActive());
    const std::size_t total = logic.StepTotal();
    while (logic.ShownStep() > 1) logic.OnCommand(command::kStepBack);
    QCOMPARE(logic.ShownStep(), std::size_t{1});

    // Run to End shows the thousands of kept steps again a slice at a time: Cancel in its busy box.
    auto& slices = window_->SlicedWork();
    slices.SetShowDelay(std::chrono::milliseconds(0));
    slices.SetSliceLength(std::chrono::milliseconds(0));
    QString duringText;
    QTimer between;  // between two slices, once a few steps have been shown again
    connect(&between, &QTimer::timeout, this, [&] {
      ProgressDialog* box = slices.Dialog();
      if (box == nullptr || logic.ShownStep() < 4 || box->CancelAsked()) return;
      duringText = window_->StepCount().text();
      box->CancelButton()->click();
    });
    between.start(0);
    logic.OnCommand(command::kRunToEnd);
    QCOMPARE(duringText, kWorking);
    const std::size_t at = logic.ShownStep();
    QVERIFY(at > 1 && at < total);
    QCOMPARE(
        window_->StepCount().text(),
        QStringLiteral("Step %1 of %2").arg(static_cast<qulonglong>(at)).arg(static_cast<qulonglong>(total)));
    QVERIFY(window_->ContinueButton().IsEnabled());
    const std::vector<std::string> cancelled = Shown(*window_);

    // The same step reached again one Continue at a time.
    while (logic.ShownStep() > 1) logic.OnCommand(command::kStepBack);
    while (logic.ShownStep() < at) logic.OnCommand(command::kContinue);
    QVERIFY(Shown(*window_) == cancelled);
  }
};

QTEST_MAIN(BusyLabelTest)
#include "busy_label_test.moc"
