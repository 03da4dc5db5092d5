// The velmar-cli program as a shell runs it: exit statuses, and --map writing the map the command left.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_runner.h"
#include "platform/qt/map_image.h"
#include "tests/qt/program_run.h"

namespace {

// The map area of the window, in pixels, that every map image has.
const QSize kMapSize(velmar::window_template::kMapFrameWidth, velmar::window_template::kMapFrameHeight);

using velmar::testing::ProgramRun;

// QStringLiteral needs a literal, so VELMAR_CLI must be a macro that expands to a quoted path.
// Every test that goes through this overload or the next starts that one program.
ProgramRun RunProgram(const QStringList& args, const QProcessEnvironment& environment) {
  return velmar::testing::RunProgram(QStringLiteral(VELMAR_CLI), args, environment);
}

// Hands the child the environment of the test process unchanged. Only the test without a display
// passes an edited one.
ProgramRun RunProgram(const QStringList& args) {
  return RunProgram(args, QProcessEnvironment::systemEnvironment());
}

// The path is only put together, never checked, so it serves as well for a file that must not
// exist, such as none.aaa in the table of exit statuses.
QString Sample(const char* name) {
  return QStringLiteral(VELMAR_TEST_DATA "/") + name;
}

// What the batch runner gives in this process for the same arguments, with the map drawn into an image.
struct InProcessRun {
  std::string out;
  QImage map;
};

// The reference for what the program prints and draws. The runner's return value and error text
// are dropped, and the map stays a null image if the runner never calls the drawing function,
// which then fails the comparison with the written picture.
InProcessRun RunInProcess(const QStringList& args) {
  // The runner is asked for a map as the program is, but the function passed below ignores the
  // path, so no file of this name is written by it.
  std::vector<std::string> arguments = {"--map", "drawn-here-instead.png"};
  for (const QString& arg : args) arguments.push_back(arg.toStdString());
  std::ostringstream out;
  std::ostringstream err;
  InProcessRun run;
  velmar::cli::RunBatch(
      arguments, out, err,
      [&](velmar::MapView& map, velmar::cli::PictureSize size, const std::string&, std::string&) {
        // The map is rendered here, inside the call, into an image that run keeps; the reference
        // to the map itself is not held afterwards.
        run.map = velmar::platform::RenderMapImage(map, QSize(size.width, size.height));
        return true;
      });
  run.out = out.str();
  return run;
}

}  // namespace

class BatchRunnerProgramTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives the arguments, the expected status and a piece of the error text. The rows
  // cover 0 for a run that succeeds, 1 for a start city that is not in the network, 2 for
  // arguments that are not understood and 3 for a file that cannot be read. An empty error text
  // marks a run that must print to standard output instead.
  void exitStatusReachesTheShell_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errBegins");
    QTest::newRow("help") << QStringList{"--help"} << 0 << QString();
    QTest::newRow("ran") << QStringList{Sample("short.aaa"), "list-all"} << 0 << QString();
    QTest::newRow("no such city") << QStringList{"--start", "Nowhere", Sample("short.aaa"), "list-from"} << 1
                                  << QStringLiteral("NO SUCH NODE IN LIST OF CITIES");
    QTest::newRow("no arguments") << QStringList{} << 2 << QStringLiteral("velmar-cli: ");
    QTest::newRow("unknown command") << QStringList{Sample("short.aaa"), "bogus"} << 2
                                     << QStringLiteral("velmar-cli: ");
    QTest::newRow("missing file") << QStringList{Sample("none.aaa"), "list-all"} << 3 << Sample("none.aaa");
  }
  void exitStatusReachesTheShell() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, errBegins);
    const ProgramRun run = RunProgram(args);
    QCOMPARE(run.status, status);
    if (errBegins.isEmpty()) {
      QVERIFY2(!run.out.isEmpty(), "nothing printed");
    } else {
      // The text is looked for anywhere in the error output, and the whole output becomes the
      // failure message.
      QVERIFY2(QString::fromUtf8(run.err).contains(errBegins), run.err.constData());
    }
  }

  // The image is the map the command left, drawn at the window's map size; asking for it changes nothing
  // that is printed.
  void mapImageShowsWhatTheCommandLeft_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QSize>("size");
    QTest::newRow("network only") << QStringList{Sample("short.aaa"), "network"} << kMapSize;
    QTest::newRow("kruskal") << QStringList{Sample("usa.aaa"), "kruskal"} << kMapSize;
    QTest::newRow("breadth-first levels")
        << QStringList{"--start", "Boston", Sample("short.aaa"), "bfs"} << kMapSize;
    // The empty first argument is a marker: the test replaces it with the path of a mileage file
    // it writes, since the temporary folder does not exist yet when this table is built.
    QTest::newRow("no coordinates file") << QStringList{QString(), "dfs-pre"} << kMapSize;
    QTest::newRow("a size of its own")
        << QStringList{"--size", "1200x300", Sample("usa.aaa"), "kruskal"} << QSize(1200, 300);
    QTest::newRow("one pixel") << QStringList{"--size", "1x1", Sample("short.aaa"), "prim"} << QSize(1, 1);
  }
  void mapImageShowsWhatTheCommandLeft() {
    QFETCH(QStringList, args);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (args.first().isEmpty()) {  // a mileage file alone: the cities are drawn on a circle
      const QString mileage = dir.filePath("ring.aaa");
      QFile file(mileage);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // Four roads that close a ring, Aa to Bb to Cc to Dd and back to Aa, with no coordinates
      // beside them.
      file.write("Aa Bb 5\nBb Cc 7\nCc Dd 2\nDd Aa 9\n");
      // Closing flushes the buffered text to disk; the child processes started below would
      // otherwise find an empty or partial file.
      file.close();
      // args is this test's own copy of the row, so the change reaches the two program runs and
      // the run in this process but not the table.
      args.first() = mileage;
    }
    const QString image = dir.filePath("map.png");

    const ProgramRun plain = RunProgram(args);
    // The option goes in front, so the rest of the command line is the same as in the plain run
    // and any difference in the output comes from --map.
    const ProgramRun mapped = RunProgram(QStringList{"--map", image} + args);
    QCOMPARE(mapped.status, 0);
    QCOMPARE(mapped.out, plain.out);

    QImage written(image);
    QVERIFY2(!written.isNull(), "no image was written");
    QCOMPARE(written.size(), size);
    const InProcessRun expected = RunInProcess(args);
    QCOMPARE(QByteArray::fromStdString(expected.out), mapped.out);
    // QImage compares unequal when formats differ, and the PNG reader chooses its own format, so
    // both sides are brought to RGB32 first.
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
             expected.map.convertToFormat(QImage::Format_RGB32));
  }

  // The step pictures, encoded on other threads while the run goes on, are the map of their own step: the
  // same pixels as the map drawn here at each pause, in step order.
  void stepPicturesAreTheMapOfEveryStep_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("kruskal") << QStringList{Sample("usa.aaa"), "kruskal"};
    QTest::newRow("breadth-first, a size of its own")
        << QStringList{"--size", "301x123", "--start", "Boston", Sample("short.aaa"), "bfs"};
  }
  void stepPicturesAreTheMapOfEveryStep() {
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    const QString folder = dir.filePath("steps");
    // The folder is only named here, not created; the program has to make it.
    const ProgramRun run = RunProgram(QStringList{"--steps", folder} + args);
    QCOMPARE(run.status, 0);

    // The same steps are run again in this process with a folder of their own, so nothing here
    // lands among the pictures the program wrote.
    std::vector<std::string> arguments = {"--steps", dir.filePath("here").toStdString()};
    for (const QString& arg : args) arguments.push_back(arg.toStdString());
    std::vector<QImage> expected;
    std::ostringstream out;
    std::ostringstream err;
    velmar::cli::RunBatch(
        arguments, out, err,
        [](velmar::MapView&, velmar::cli::PictureSize, const std::string&, std::string&) { return true; },
        /*freeAtEnd=*/true,
        [&](velmar::MapView& map, velmar::cli::PictureSize size, velmar::platform::PixelFrame& frame,
            std::string&) {
          // Called once for each step picture, so the index in expected follows step order.
          expected.push_back(velmar::platform::RenderMapImage(map, QSize(size.width, size.height)));
          frame.width = frame.height = 1;
          // One white pixel matches the 1 by 1 size set above. The runner gets a complete frame,
          // while the real picture is kept in expected; what is written to the other folder is not
          // looked at.
          frame.pixels.assign(1, 0xffffffffu);
          return true;
        });
    // Guards the loop below, which would pass without comparing anything if no step had been
    // drawn.
    QVERIFY(expected.size() > 3);
    // Catches missing and surplus pictures alike; the loop alone would not notice extra files.
    QCOMPARE(QDir(folder).entryList({"step-*.png"}, QDir::Files).size(), static_cast<int>(expected.size()));
    for (std::size_t step = 1; step <= expected.size(); ++step) {
      // Files count from 1 and are padded to four digits, while expected counts from 0: step 12 is
      // step-0012.png and is compared with expected[11]. A file that cannot be read gives a null
      // image, which is unequal to the drawn one.
      const QImage written(QStringLiteral("%1/step-%2.png").arg(folder).arg(step, 4, 10, QLatin1Char('0')));
      QVERIFY2(written.convertToFormat(QImage::Format_RGB32) ==
                   expected[step - 1].convertToFormat(QImage::Format_RGB32),
               qPrintable(QStringLiteral("step %1").arg(step)));
    }
  }

  // Both runs read the same file, so a difference in the pictures can only come from what kruskal
  // marked on the map.
  void mapOfAStepCommandDiffersFromTheBareNetwork() {
    QTemporaryDir dir;
    const QString bare = dir.filePath("bare.png");
    const QString tree = dir.filePath("tree.png");
    QCOMPARE(RunProgram({"--map", bare, Sample("usa.aaa"), "network"}).status, 0);
    QCOMPARE(RunProgram({"--map", tree, Sample("usa.aaa"), "kruskal"}).status, 0);
    QVERIFY(QImage(bare) != QImage(tree));
  }

  // The program draws offscreen whatever window platform the user's environment names.
  void mapIsWrittenWithoutADisplay() {
    QTemporaryDir dir;
    const QString image = dir.filePath("map.png");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With xcb named and no display to connect to, a Qt program that followed the environment
    // would abort at startup.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    const ProgramRun run = RunProgram({"--map", image, Sample("short.aaa"), "kruskal"}, environment);
    QCOMPARE(run.status, 0);
    QVERIFY(!QImage(image).isNull());
  }

  // The rows are printed before the image fails; the failure names the path and exits with 3.
  void anImageThatCannotBeWrittenIsAFileError() {
    QTemporaryDir dir;
    // The parent folder is never created, so the image cannot be saved there.
    const QString image = dir.filePath("missing-folder/map.png");
    const ProgramRun run = RunProgram({"--map", image, Sample("short.aaa"), "list-all"});
    QCOMPARE(run.status, 3);
    QVERIFY(run.out.startsWith("#columns\tSource\tDestination\tMileage\n"));
    QVERIFY2(QString::fromUtf8(run.err).contains(image), run.err.constData());
    QVERIFY(!QFile::exists(image));
  }

  // A program copied away from its picture library still prints every row; only the picture fails, named.
  void aMissingPictureLibraryFailsOnlyThePicture() {
    QTemporaryDir dir;
    const QString program = dir.filePath("velmar-cli");
    QVERIFY(QFile::copy(QStringLiteral(VELMAR_CLI), program));
    const QString image = dir.filePath("map.png");
    QProcess process;
    // Started by hand because RunProgram above is tied to VELMAR_CLI, while this must be the copy
    // that stands alone in its folder.
    process.start(program, {"--map", image, Sample("short.aaa"), "list-all"});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 3);
    const QByteArray rows = process.readAllStandardOutput();
    // The rows must equal those of the program in its usual place, run without --map.
    QCOMPARE(rows, RunProgram({Sample("short.aaa"), "list-all"}).out);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains("map pictures cannot be drawn") && err.contains("velmar-pictures.so"),
             qPrintable(err));
    QVERIFY(!QFile::exists(image));
  }
};

QTEST_MAIN(BatchRunnerProgramTest)
#include "batch_runner_program_test.moc"
