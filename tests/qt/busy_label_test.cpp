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

#include "app/command_ids.h"
#include "app/main_window_logic.h"
#include "desktop/main_window.h"

using velmar::desktop::MainWindow;
using velmar::platform::FileDialogRequest;
using velmar::platform::ProgressDialog;
namespace command = velmar::command;

namespace {

const QString kWorking = QString::fromUtf8("Working\u2026");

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
};

QTEST_MAIN(BusyLabelTest)
#include "busy_label_test.moc"
