// File > Open of a large network in the real window: read on a thread of its own behind a progress box, the
// window repainting meanwhile; Cancel and a failed Open keep the previous network, pickers and map.
#include <sys/stat.h>
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <semaphore>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/main_window_logic.h"
#include "desktop/main_window.h"

using velmar::desktop::MainWindow;
using velmar::platform::FileDialogRequest;
using velmar::platform::ProgressDialog;
namespace command = velmar::command;

namespace {

const std::string kShortMap = std::string(VELMAR_TEST_DATA) + "/short.aaa";
constexpr int kBigCities = 200000;

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// What Open must leave as it was when it does not replace the network.
struct Kept {
  const velmar::Network* network;
  std::string title;
  std::string start;
  std::string destination;
  int startEntries;
  double minLatitude;
  double maxLongitude;
  std::vector<std::string> rows;
  bool operator==(const Kept&) const = default;
};

}  // namespace

class BackgroundOpenTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  std::string big_;

  // The window with short.aaa open, shown, and the roads from Boston listed.
  struct Shown {
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>("");
    std::optional<std::string> answer;
    std::vector<std::string> messages;

    Shown() {
      window->FileDialogs().SetOpenHook([this](const FileDialogRequest&) { return answer; });
      window->MessageBoxes().SetHook([this](std::string_view text, std::string_view,
                                            velmar::platform::MessageIcon) { messages.emplace_back(text); });
      window->show();
      Open(kShortMap);
      window->StartPicker().SelectPrefixOrSetText("Boston");
      window->Logic().OnCommand(command::kListRoadsFromStartCity);
    }
    void Open(const std::string& path) {
      answer = path;
      window->ActionFor(command::kOpen)->trigger();
    }
    std::vector<std::string> Rows() const {
      std::vector<std::string> rows;
      auto& list = window->ResultList();
      for (int r = 0; r < list.RowCount(); ++r)
        rows.push_back(list.CellText(r, 0) + "|" + list.CellText(r, 1));
      return rows;
    }
    Kept State() const {
      const velmar::MainWindowLogic& logic = window->Logic();
      return {logic.CurrentNetwork(),
              window->windowTitle().toStdString(),
              window->StartPicker().Text(),
              window->DestinationPicker().Text(),
              window->StartPicker().EntryCount(),
              logic.Map().minLatitude,
              logic.Map().maxLongitude,
              Rows()};
    }
    // The roads from Boston, listed again: the old cities must still be found.
    std::vector<std::string> ListAgain() {
      window->StartPicker().SelectPrefixOrSetText("Boston");
      window->Logic().OnCommand(command::kListRoadsFromStartCity);
      return Rows();
    }
  };

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // Each city joined to the next and to one further on; coordinates for every city.
    big_ = dir_.filePath(QStringLiteral("big.aaa")).toStdString();
    std::ofstream mileage(big_);
    std::ofstream coordinates(dir_.filePath(QStringLiteral("big.lat")).toStdString());
    char name[16];
    char other[16];
    for (int i = 0; i < kBigCities; ++i) {
      std::snprintf(name, sizeof name, "C%06d", i);
      std::snprintf(other, sizeof other, "C%06d", (i + 1) % kBigCities);
      mileage << name << ' ' << other << ' ' << (i % 90 + 10) << '\n';
      std::snprintf(other, sizeof other, "C%06d", (i * 7 + 3) % kBigCities);
      mileage << name << ' ' << other << ' ' << (i % 70 + 30) << '\n';
      coordinates << name << ' ' << 3000000 + i * 7 % 1500000 << ' ' << -12000000 + i * 13 % 5000000 << '\n';
    }
    QVERIFY(mileage.good() && coordinates.good());
  }

  // Cancel while reading: the box shows how far reading got, the window repaints behind it, and once the
  // reading has stopped everything is as before.
  void cancelKeepsThePreviousNetworkWhileTheWindowRepaints() {
    Shown shown;
    const Kept before = shown.State();
    PaintCounter counter;
    shown.window->MapArea().installEventFilter(&counter);

    // The reading waits at its first report until the test has pressed Cancel, so it cannot end first.
    std::binary_semaphore held(0);
    std::atomic<bool> waited{false};
    auto& work = shown.window->BackgroundWork();
    work.SetShowDelay(std::chrono::milliseconds(0));
    work.SetWorkerHook([&](std::uint64_t, std::uint64_t) {
      if (!waited.exchange(true)) held.acquire();
    });
    bool boxSeen = false;
    work.SetShownHook([&](ProgressDialog& box) {
      boxSeen = true;
      QVERIFY(QTest::qWaitForWindowExposed(&box));
      QCOMPARE(box.windowModality(), Qt::WindowModal);
      QCOMPARE(box.Label()->text(), QStringLiteral("Reading big.aaa"));
      QVERIFY(work.Dialog() == &box);
      // The window answers while the reading is held: a repaint asked for happens.
      const int paints = counter.paints;
      shown.window->MapArea().update();
      QVERIFY(QTest::qWaitFor([&] { return counter.paints > paints; }));
      QTest::mouseClick(box.CancelButton(), Qt::LeftButton);
      QCOMPARE(box.Label()->text(), QStringLiteral("Cancelling\u2026"));
      QVERIFY(!box.CancelButton()->isEnabled());
      held.release();
    });
    shown.Open(big_);
    if (!waited.exchange(true)) held.release();  // never blocks a worker that did not wait

    QVERIFY(boxSeen);
    QVERIFY(work.Dialog() == nullptr);
    QVERIFY(shown.messages.empty());
    QVERIFY(shown.State() == before);
    QCOMPARE(shown.ListAgain(), before.rows);
  }

  // Not cancelled: the box goes once the whole network is in, and the window shows the new one.
  void aCompletedOpenShowsTheNewNetwork() {
    Shown shown;
    auto& work = shown.window->BackgroundWork();
    work.SetShowDelay(std::chrono::milliseconds(0));
    int lastValue = -1;
    work.SetShownHook([&](ProgressDialog& box) {
      // Nothing of the new network is shown while it is read.
      QCOMPARE(shown.window->StartPicker().EntryCount(), 12);
      QVERIFY(QTest::qWaitFor([&] { return box.Bar()->value() > 0; }));
      lastValue = box.Bar()->value();
    });
    shown.Open(big_);
    QVERIFY(lastValue >= 0);
    QVERIFY(work.Dialog() == nullptr);
    QVERIFY(shown.messages.empty());
    const velmar::Network* network = shown.window->Logic().CurrentNetwork();
    QVERIFY(network != nullptr);
    QCOMPARE(network->CityCount(), std::size_t{kBigCities});
    QCOMPARE(shown.window->StartPicker().EntryCount(), kBigCities);
    QCOMPARE(shown.window->DestinationPicker().EntryCount(), kBigCities + 1);
    QVERIFY(shown.window->Logic().Map().CitiesPlaced());
    QVERIFY(shown.window->windowTitle().startsWith(QStringLiteral("big.aaa")));
    shown.window->StartPicker().SelectPrefixOrSetText("C000100");
    shown.window->Logic().OnCommand(command::kListRoadsFromStartCity);
    // The city itself, then its roads: to C000101 and C000703, from C000099 and C142871.
    QCOMPARE(shown.window->ResultList().RowCount(), 5);
  }

  void aFailedOpenKeepsThePreviousNetwork_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("removed") << "removed"
                             << " was not found.";
    QTest::newRow("folder") << "folder"
                            << " is a folder, not a file.";
    QTest::newRow("pipe") << "pipe"
                          << " is a device, a pipe or a socket, not a file.";
  }
  void aFailedOpenKeepsThePreviousNetwork() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const std::string path = dir_.filePath(kind + QStringLiteral(".aaa")).toStdString();
    if (kind == QStringLiteral("removed")) {
      std::filesystem::copy_file(big_, path);
      std::filesystem::remove(path);  // chosen in the dialog, gone by the time it is read
    } else if (kind == QStringLiteral("folder")) {
      std::filesystem::create_directory(path);
    } else {
      QCOMPARE(mkfifo(path.c_str(), 0600), 0);
    }
    Shown shown;
    const Kept before = shown.State();
    shown.window->BackgroundWork().SetShowDelay(std::chrono::milliseconds(0));
    shown.Open(path);
    QCOMPARE(shown.messages.size(), std::size_t{1});
    QVERIFY2(shown.messages[0].find(message.toStdString()) != std::string::npos, shown.messages[0].c_str());
    QVERIFY(shown.messages[0].find(path) != std::string::npos);
    QVERIFY(shown.window->BackgroundWork().Dialog() == nullptr);
    QVERIFY(shown.State() == before);
    QCOMPARE(shown.ListAgain(), before.rows);
  }

  // A small file opens as it always has: read before any box could show, no event handled meanwhile.
  void aSmallFileShowsNoBox() {
    Shown shown;
    bool boxSeen = false;
    shown.window->BackgroundWork().SetShownHook([&](ProgressDialog&) { boxSeen = true; });
    shown.Open(kShortMap);
    QVERIFY(!boxSeen);
    QCOMPARE(shown.window->StartPicker().EntryCount(), 12);
  }

  // Open chosen during a pause: the paused walk ends first, then the reading starts, and a Cancel leaves the
  // network the walk had.
  void openDuringAPauseEndsTheWalkFirst() {
    Shown shown;
    const velmar::Network* network = shown.window->Logic().CurrentNetwork();
    auto& work = shown.window->BackgroundWork();
    work.SetShowDelay(std::chrono::milliseconds(0));
    bool walkEnded = false;
    work.SetShownHook([&](ProgressDialog& box) {
      walkEnded = !shown.window->Logic().Paused();
      QTest::mouseClick(box.CancelButton(), Qt::LeftButton);
    });
    QTimer::singleShot(0, shown.window.get(), [&] { shown.Open(big_); });
    shown.window->StartPicker().SelectPrefixOrSetText("Boston");
    shown.window->Logic().OnCommand(command::kBreadthFirst);
    QVERIFY(QTest::qWaitFor([&] { return !shown.window->Logic().CommandRunning(); }, 20000));
    QVERIFY(walkEnded);
    QVERIFY(!shown.window->Logic().CommandRunning());
    QVERIFY(shown.window->Logic().CurrentNetwork() == network);
    QVERIFY(shown.messages.empty());
  }
};

QTEST_MAIN(BackgroundOpenTest)
#include "background_open_test.moc"
