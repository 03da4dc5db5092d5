// velmar-cli: runs one menu command on a mileage file from the shell, for scripts and answer keys.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/background_output.h"
#include "cli/batch_runner.h"
#include "cli/picture_library.h"
#include "map/map_view.h"
#include "platform/address_sanitizer.h"
#include "platform/png_file.h"

// Under AddressSanitizer the run frees all it made and the leak check runs before the process ends, so that
// it sees every block of a run without pictures; elsewhere the system takes the memory back all at once.
#if defined(VELMAR_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// A closed standard output or error would be taken by the next file the program opens, and rows or messages
// would be written into that file; a descriptor that refuses every write holds the place instead, so the
// write fails and is reported.
void HoldClosedStandardStreams() {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Large blocks go back to the system as soon as they are freed, so that the loading's scratch space does
  // not stay in the process while the network is built; smaller ones are kept for reuse, as a small network's
  // scratch space is made and freed many times over and fresh pages are costly to touch.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
  HoldClosedStandardStreams();
  // A write past the file size limit (ulimit -f) then fails with EFBIG and is reported as "File too large",
  // the old file kept, instead of ending the program with half a file written.
  std::signal(SIGXFSZ, SIG_IGN);
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);

  // The pictures are drawn by a library of their own, loaded only when one is asked for.
  bool picturesDrawn = false;  // the picture library loaded
  const velmar::cli::MapWriter writeMap = [&picturesDrawn](velmar::MapView& mapView,
                                                           velmar::cli::PictureSize size,
                                                           const std::string& path, std::string& error) {
    picturesDrawn = true;
    const std::unique_ptr<velmar::platform::PictureCanvas> picture =
        velmar::cli::MakePictureCanvas(size.width, size.height, error);
    if (!picture) return false;
    mapView.Paint(*picture);
    return velmar::platform::WritePngFile(*picture, path, error);
  };
  // The --steps pictures: painted here, encoded on all cores.
  const velmar::cli::MapPainter paintMap = [&picturesDrawn](
                                               velmar::MapView& mapView, velmar::cli::PictureSize size,
                                               velmar::platform::PixelFrame& frame, std::string& error) {
    picturesDrawn = true;
    const std::unique_ptr<velmar::platform::PictureCanvas> picture =
        velmar::cli::MakePictureCanvas(size.width, size.height, error);
    if (!picture) return false;
    mapView.Paint(*picture);
    if (picture->TakePixels(frame, error)) return true;
    error = "velmar-cli: there was no memory for a map picture";
    return false;
  };
  // Rows into a regular file go out a block at a time, written on a thread of their own while the
  // run makes the next ones; a terminal or a pipe gets each row as it comes, as before.
  std::unique_ptr<velmar::cli::BackgroundOutput> background;
  std::unique_ptr<std::ostream> backgroundStream;
  std::ostream* out = &std::cout;
  if (velmar::cli::TakesBackgroundOutput(STDOUT_FILENO, STDERR_FILENO)) {
    try {
      background = std::make_unique<velmar::cli::BackgroundOutput>(STDOUT_FILENO);
      backgroundStream = std::make_unique<std::ostream>(background.get());
      out = backgroundStream.get();
    } catch (const std::exception&) {  // no thread or memory for it: written as it comes
      backgroundStream.reset();
      background.reset();
    }
  }
  int status = velmar::cli::RunBatch(args, *out, std::cerr, writeMap,
                                     /*freeAtEnd=*/velmar::platform::kAddressSanitizer, paintMap);
  out->flush();
  // Some file systems tell of a write that failed only when the file is closed: the rows are then lost, and
  // the run is not one.
  if (*out && ::close(STDOUT_FILENO) != 0 && errno != EINTR) {
    std::cerr << "velmar-cli: the output could not be written\n";
    status = velmar::cli::kExitFileError;
  }
  std::cerr.flush();
#if defined(VELMAR_ADDRESS_SANITIZER)
  backgroundStream.reset();
  background.reset();
  // Now, as the process ends without its exit handlers: the picture library's toolkit cannot be torn down,
  // and keeps caches of its own until the end, so a run that drew pictures is not checked.
  if (!picturesDrawn) __lsan_do_leak_check();
#endif
  std::_Exit(status);  // the network is the system's to release, all at once
}
