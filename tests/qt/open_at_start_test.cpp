// `velmar FILE`: the file named on the command line goes through the window's own Open, errors included, and
// no dialog is shown for it.
#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "desktop/main_window.h"
#include "desktop/open_at_start.h"

using velmar::desktop::MainWindow;
using velmar::desktop::OpenAtStart;
using velmar::platform::FileDialogRequest;
using velmar::platform::MessageIcon;

namespace {

// A window whose dialogs and message boxes are counted instead of shown.
struct Watched {
  Watched() {
    window.FileDialogs().SetOpenHook([this](const FileDialogRequest&) {
      ++dialogs;
      return std::optional<std::string>(VELMAR_TEST_DATA "/usa.aaa");
    });
    window.MessageBoxes().SetHook([this](std::string_view text, std::string_view, MessageIcon icon) {
      messages.emplace_back(text);
      stops += icon == MessageIcon::Stop ? 1 : 0;
    });
  }
  MainWindow window{""};
  int dialogs = 0;
  int stops = 0;
  std::vector<std::string> messages;
};

}  // namespace

class OpenAtStartTest : public QObject {
  Q_OBJECT

 private slots:
  // The file is read as Open reads the dialog's answer: the pickers filled, the title naming it, the path
  // made absolute from the working folder; a later Open asks its dialog again.
  void opensTheFileAsOpenDoes_data() {
    QTest::addColumn<QString>("workingFolder");
    QTest::addColumn<QString>("path");
    QTest::newRow("absolute") << QString() << QStringLiteral(VELMAR_TEST_DATA "/short.aaa");
    QTest::newRow("relative") << QStringLiteral(VELMAR_TEST_DATA) << QStringLiteral("short.aaa");
    QTest::newRow("relative with a folder")
        << QStringLiteral(VELMAR_TEST_DATA "/..") << QStringLiteral("data/short.aaa");
  }
  void opensTheFileAsOpenDoes() {
    QFETCH(QString, workingFolder);
    QFETCH(QString, path);
    const QString before = QDir::currentPath();
    if (!workingFolder.isEmpty()) QVERIFY(QDir::setCurrent(workingFolder));
    Watched watched;
    OpenAtStart(watched.window, path.toStdString());
    QDir::setCurrent(before);

    QCOMPARE(watched.dialogs, 0);
    QVERIFY(watched.messages.empty());
    QVERIFY(watched.window.Logic().CurrentNetwork() != nullptr);
    QCOMPARE(watched.window.windowTitle(), QString("short.aaa \u2014 Velmar"));
    const std::string opened = watched.window.Logic().NetworkFilePath();
    QVERIFY2(opened.front() == '/', opened.c_str());
    QCOMPARE(QFileInfo(QString::fromStdString(opened)).canonicalFilePath(),
             QFileInfo(QStringLiteral(VELMAR_TEST_DATA "/short.aaa")).canonicalFilePath());
    QVERIFY(watched.window.StartPicker().Widget()->count() > 0);
    QVERIFY(watched.window.Logic().Map().ShownNetwork() != nullptr);

    watched.window.ActionFor(velmar::command::kOpen)->trigger();
    QCOMPARE(watched.dialogs, 1);
    QCOMPARE(watched.window.windowTitle(), QString("usa.aaa \u2014 Velmar"));
  }

  // A file Open cannot read is reported in the window, as Open reports it, and nothing is loaded.
  void reportsWhatOpenCannotRead_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QStringLiteral("none.aaa") << QStringLiteral("%1 was not found.");
    QTest::newRow("a folder") << QStringLiteral("folder.aaa")
                              << QStringLiteral("%1 is a folder, not a file.");
  }
  void reportsWhatOpenCannotRead() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.aaa")));
    const QString path = dir.filePath(name);
    Watched watched;
    OpenAtStart(watched.window, path.toStdString());
    QCOMPARE(watched.dialogs, 0);
    QCOMPARE(watched.messages, std::vector<std::string>{message.arg(path).toStdString()});
    QCOMPARE(watched.stops, 1);
    QVERIFY(watched.window.Logic().CurrentNetwork() == nullptr);
    QCOMPARE(watched.window.windowTitle(), QString("Velmar"));
  }
};

QTEST_MAIN(OpenAtStartTest)
#include "open_at_start_test.moc"
