// Both programs as a shell runs them: --version and -h/--help (answered before the toolkit starts, so no
// display is needed), velmar's usage errors, and no toolkit warnings on stderr where XDG_RUNTIME_DIR is
// unset.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/qt/program_run.h"

namespace {

using velmar::testing::ProgramRun;
using velmar::testing::RunProgram;

// No display and no runtime folder named, as in a root shell or a CI job; the temporary folder is the test's.
QProcessEnvironment Bare(const QString& temporary) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("XDG_RUNTIME_DIR");
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  environment.insert("TMPDIR", temporary);
  return environment;
}

const QString kVelmar = QStringLiteral(VELMAR_PROGRAM);
const QString kCli = QStringLiteral(VELMAR_CLI);

}  // namespace

class ProgramCommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // The version is the build's, the same for both; help goes to stdout. The window platform is one that
  // needs a display, and there is none: the answer comes before the toolkit would need it.
  void versionAndHelpNeedNoDisplay_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("out");
    const QString usage = QStringLiteral("Usage: %1 ");
    for (const auto& [program, name] : {std::pair{kVelmar, "velmar"}, std::pair{kCli, "velmar-cli"}}) {
      QTest::addRow("%s --version", name)
          << program << "--version" << QString("%1 " VELMAR_VERSION "\n").arg(name);
      QTest::addRow("%s --help", name) << program << "--help" << usage.arg(name);
      QTest::addRow("%s -h", name) << program << "-h" << usage.arg(name);
    }
  }
  void versionAndHelpNeedNoDisplay() {
    QFETCH(QString, program);
    QFETCH(QString, arg);
    QFETCH(QString, out);
    QTemporaryDir temporary;
    QProcessEnvironment environment = Bare(temporary.path());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    const ProgramRun run = RunProgram(program, {arg}, environment);
    QCOMPARE(run.status, 0);
    QVERIFY2(QString::fromUtf8(run.out).startsWith(out), run.out.constData());
    QCOMPARE(run.err, QByteArray());
  }

  // What is left once the toolkit has its options must be one file at most and no unknown option.
  void velmarRefusesWhatItDoesNotKnow_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "velmar: unknown option --bogus\n";
    QTest::newRow("unknown after a file") << QStringList{"a.aaa", "-x"} << "velmar: unknown option -x\n";
    QTest::newRow("two files") << QStringList{"a.aaa", "b.aaa"}
                               << "velmar: one file at most can be opened at start\n";
    QTest::newRow("toolkit option taken, then two files")
        << QStringList{"-platform", "offscreen", "a.aaa", "b.aaa"}
        << "velmar: one file at most can be opened at start\n";
  }
  void velmarRefusesWhatItDoesNotKnow() {
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    QTemporaryDir temporary;
    QProcessEnvironment environment = Bare(temporary.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    const ProgramRun run = RunProgram(kVelmar, args, environment);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    // Nothing but the error: the toolkit started (it took its options) without a warning of its own.
    QCOMPARE(QString::fromUtf8(run.err), err + "Try velmar --help.\n");
  }

  // velmar-cli's pictures start the toolkit: with no runtime folder named it gets the usual one, made for
  // the user alone, and says nothing. One that is not the user's alone is still reported.
  void picturesStartTheToolkitSilently_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--map") << QStringList{"--map", "%1/map.png"};
    QTest::newRow("--steps") << QStringList{"--steps", "%1/steps"};
  }
  void picturesStartTheToolkitSilently() {
    QFETCH(QStringList, args);
    QTemporaryDir temporary;
    for (QString& arg : args) arg = arg.arg(temporary.path());
    args << QStringLiteral(VELMAR_TEST_DATA "/short.aaa") << "bfs";
    const ProgramRun run = RunProgram(kCli, args, Bare(temporary.path()));
    QCOMPARE(run.status, 0);
    QVERIFY(!run.out.isEmpty());
    QCOMPARE(run.err, QByteArray());
    const QDir runtime(temporary.path());
    const QStringList made = runtime.entryList({"runtime-*"}, QDir::Dirs);
    QCOMPARE(made.size(), 1);
    const std::string folder = runtime.filePath(made.first()).toStdString();
    QVERIFY(std::filesystem::status(folder).permissions() == std::filesystem::perms::owner_all);
    QCOMPARE(QFileInfo(runtime.filePath(made.first())).ownerId(), ::getuid());
  }
  void aRuntimeFolderOpenToOthersIsStillReported() {
    QTemporaryDir temporary;
    const ProgramRun first =
        RunProgram(kCli, {"--map", temporary.filePath("a.png"), VELMAR_TEST_DATA "/short.aaa", "bfs"},
                   Bare(temporary.path()));
    QCOMPARE(first.err, QByteArray());
    const QStringList made = QDir(temporary.path()).entryList({"runtime-*"}, QDir::Dirs);
    QCOMPARE(made.size(), 1);
    const QString folder = QDir(temporary.path()).filePath(made.first());
    QVERIFY(QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther));
    const ProgramRun open =
        RunProgram(kCli, {"--map", temporary.filePath("b.png"), VELMAR_TEST_DATA "/short.aaa", "bfs"},
                   Bare(temporary.path()));
    QCOMPARE(open.status, 0);
    QVERIFY2(open.err.contains(folder.toUtf8()), open.err.constData());
  }
};

QTEST_MAIN(ProgramCommandLineTest)
#include "program_command_line_test.moc"
