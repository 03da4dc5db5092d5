/*
 * Encodes a frame of packed RGB pixels as a complete PNG held in a string. EncodeFastPng checks
 * the frame first, because the later steps index pixels by width and height and narrow byte counts
 * to 32 bits. FilterRows then turns the pixels into row differences, Deflate packs these into one
 * zlib stream, and PutChunk frames the header, density, data and end marker. The two large buffers
 * belong to the calling thread, so concurrent calls do not share them.
 */
#include "platform/fast_png.h"

#include <zlib.h>

#include <cstdint>
#include <new>
#include <string_view>

namespace velmar::platform {
namespace {

constexpr unsigned char kUpFilter = 2;
constexpr std::uint32_t kDotsPerMetre = 3780;  // 96 dots an inch

// Shifts give the same bytes on every host, whatever its own byte order: 3780 becomes 00 00 0E C4.
void PutBigEndian(std::string& out, std::uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes, 4);
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The length field counts the data alone, but the checksum covers type and data, so the mark is
  // set after the length and before the type.
  const std::size_t from = out.size();
  out.append(type);
  out.append(data);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32_z(crc, reinterpret_cast<const Bytef*>(out.data() + from), out.size() - from);
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

// The filtered rows: each starts with its filter byte, then R, G, B of every pixel less those of the pixel
// above (the row above the first is all zero).
void FilterRows(const PixelFrame& frame, std::string& rows) {
  const std::size_t width = static_cast<std::size_t>(frame.width);
  const std::size_t stride = 1 + 3 * width;
  // The buffer may still hold the previous picture; no clearing is needed, since the loops write
  // every one of the stride * height bytes.
  rows.resize(stride * static_cast<std::size_t>(frame.height));
  auto* out = reinterpret_cast<unsigned char*>(rows.data());
  const std::uint32_t* above = nullptr;
  for (int y = 0; y < frame.height; ++y) {
    const std::uint32_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * width;
    unsigned char* at = out + static_cast<std::size_t>(y) * stride;
    *at++ = kUpFilter;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t pixel = row[x];
      // Differences wrap modulo 256, and the casts drop the channels above the wanted one: 0x10
      // below 0x20 is stored as 0xF0, and a decoder adding 0x20 gets 0x10 back.
      const std::uint32_t up = above != nullptr ? above[x] : 0;
      *at++ = static_cast<unsigned char>((pixel >> 16) - (up >> 16));
      *at++ = static_cast<unsigned char>((pixel >> 8) - (up >> 8));
      *at++ = static_cast<unsigned char>(pixel - up);
    }
    above = row;
  }
}

bool Deflate(const std::string& rows, std::string& compressed, std::string& error) {
  z_stream stream{};
  // Z_RLE looks only for repeats of the preceding byte, which suits the long runs of zeros left
  // where a row equals the one above.
  if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
    error = "there was no memory to compress the picture";
    return false;
  }
  // deflateBound gives room for the whole result, so one call with Z_FINISH can end the stream;
  // any result but Z_STREAM_END counts as failure.
  compressed.resize(deflateBound(&stream, static_cast<uLong>(rows.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rows.data()));
  stream.avail_in = static_cast<uInt>(rows.size());
  stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
  stream.avail_out = static_cast<uInt>(compressed.size());
  const int result = deflate(&stream, Z_FINISH);
  // Cuts the buffer from the bound to the bytes really written; total_out is read before the
  // stream is ended.
  compressed.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) {
    error = "the picture could not be compressed";
    return false;
  }
  return true;
}

}  // namespace

bool EncodeFastPng(const PixelFrame& frame, std::string& png, std::string& error) {
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.pixels.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
    error = "the picture has no pixels";
    return false;
  }
  // zlib takes at most 4 GB at once; the largest picture the program draws is 8192 x 8192, 192 MB of rows.
  if (static_cast<std::uint64_t>(frame.pixels.size()) * 3 + static_cast<std::uint64_t>(frame.height) >=
      1ull << 32) {
    error = "the picture is too large";
    return false;
  }
  try {
    // Kept from picture to picture: buffers this large would otherwise be fresh pages every time.
    thread_local std::string rows;
    thread_local std::string compressed;
    FilterRows(frame, rows);
    if (!Deflate(rows, compressed, error)) return false;
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(frame.width));
    PutBigEndian(header, static_cast<std::uint32_t>(frame.height));
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // stop.
    header += std::string_view("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no interlace
    std::string density;
    PutBigEndian(density, kDotsPerMetre);
    PutBigEndian(density, kDotsPerMetre);
    density += '\x01';  // per metre
    // The caller's string is first touched here, so an earlier failure leaves its old content in
    // place.
    png.clear();
    png.reserve(compressed.size() + 64);
    png.append("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "pHYs", density);
    PutChunk(png, "IDAT", compressed);
    PutChunk(png, "IEND", {});
    return true;
  } catch (const std::bad_alloc&) {
    error = "there was no memory to encode the picture";
    return false;
  }
}

}  // namespace velmar::platform
