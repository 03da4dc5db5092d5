#include "cli/picture_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace velmar::cli {
namespace {

// Where the library may be: beside the program (the build folder), then where installing puts it, reached
// from the program's folder and, should the installed tree have moved without it, at its installed path.
std::vector<std::filesystem::path> Candidates() {
  std::vector<std::filesystem::path> candidates;
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (!failed) {
    candidates.push_back(program.parent_path() / kPictureLibraryName);
    candidates.push_back(program.parent_path() / VELMAR_PICTURES_FROM_PROGRAM / kPictureLibraryName);
  }
  candidates.push_back(std::filesystem::path(VELMAR_INSTALLED_PICTURES) / kPictureLibraryName);
  return candidates;
}

platform::MakePictureCanvasFunction LoadOnce(std::string& error) {
  static platform::MakePictureCanvasFunction make = nullptr;
  static std::string failure;
  if (make != nullptr || !failure.empty()) {
    error = failure;
    return make;
  }
  std::string tried;
  for (const std::filesystem::path& candidate : Candidates()) {
    std::error_code failed;
    if (!std::filesystem::is_regular_file(candidate, failed)) continue;
    // Kept loaded until the program ends: the pictures it makes live on its code.
    void* library = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* reason = ::dlerror();
      tried = reason != nullptr ? reason : candidate.string();
      continue;
    }
    make = reinterpret_cast<platform::MakePictureCanvasFunction>(
        ::dlsym(library, platform::kMakePictureCanvasSymbol));
    if (make != nullptr) return make;
    tried = candidate.string() + " has no " + platform::kMakePictureCanvasSymbol;
  }
  failure =
      std::string("velmar-cli: map pictures cannot be drawn: ") +
      (tried.empty() ? std::string(kPictureLibraryName) + " is not installed beside the program" : tried);
  error = failure;
  return nullptr;
}

}  // namespace

std::unique_ptr<platform::PictureCanvas> MakePictureCanvas(int width, int height, std::string& error) {
  const platform::MakePictureCanvasFunction make = LoadOnce(error);
  if (make == nullptr) return nullptr;
  std::unique_ptr<platform::PictureCanvas> canvas(make(width, height));
  if (!canvas) error = "velmar-cli: there was no memory for a map picture";
  return canvas;
}

}  // namespace velmar::cli
