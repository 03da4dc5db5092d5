#include "app/step_record.h"

#include <algorithm>
#include <cstring>

namespace velmar {
namespace {

enum Kind : std::uint8_t {
  kClearListChange = 1,
  kInsertColumnChange,
  kInsertRowChange,
  kSetCellChange,
  kResetMarksChange,
  kRoadColorChange,
  kCityLevelChange,
  kCityColorChange,
  kStatusChange,
  kTakeChange,
  kTakeQueuedChange,
  kQueueChange,
  kShowRowsChange,
};

// Colours are mostly the reset green or the highlight: green takes one byte, as does the highlight's 0.
std::uint64_t ColorCode(Color color) {
  return color == kGreen ? 0 : std::uint64_t{color} + 1;
}
Color ColorOf(std::uint64_t code) {
  return code == 0 ? kGreen : static_cast<Color>(code - 1);
}
std::uint64_t ZigZag(std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}
std::int64_t UnZigZag(std::uint64_t code) {
  return static_cast<std::int64_t>(code >> 1) ^ -static_cast<std::int64_t>(code & 1);
}
// kNoId is stored as 0, every id as id + 1.
std::uint64_t IdCode(std::size_t id) {
  return id == kNoId ? 0 : std::uint64_t{id} + 1;
}
std::size_t IdOf(std::uint64_t code) {
  return code == 0 ? kNoId : static_cast<std::size_t>(code - 1);
}

}  // namespace

// Bytes in blocks of a fixed size: growing never copies, and at most one block stands partly unused.
class StepRecord::Blocks {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 16;

  std::uint64_t Size() const { return size_; }
  void Clear() {
    blocks_.clear();
    size_ = 0;
  }
  // Drops the bytes from the offset on, and the blocks that then hold none.
  void Truncate(std::uint64_t size) {
    if (size >= size_) return;
    size_ = size;
    blocks_.resize(static_cast<std::size_t>((size_ + kBlockSize - 1) / kBlockSize));
  }
  void Append(const std::uint8_t* data, std::size_t count) {
    while (count > 0) {
      const std::size_t within = size_ % kBlockSize;
      if (within == 0 && size_ / kBlockSize == blocks_.size())
        blocks_.push_back(std::make_unique<std::uint8_t[]>(kBlockSize));
      const std::size_t n = std::min(count, kBlockSize - within);
      std::memcpy(blocks_[size_ / kBlockSize].get() + within, data, n);
      data += n;
      count -= n;
      size_ += n;
    }
  }
  std::uint8_t At(std::uint64_t offset) const { return blocks_[offset / kBlockSize][offset % kBlockSize]; }
  // Appends the other's bytes from begin to end, a block's run at a time.
  void AppendRange(const Blocks& other, std::uint64_t begin, std::uint64_t end) {
    while (begin < end) {
      const std::size_t within = begin % kBlockSize;
      const std::size_t n =
          static_cast<std::size_t>(std::min<std::uint64_t>(end - begin, kBlockSize - within));
      Append(other.blocks_[begin / kBlockSize].get() + within, n);
      begin += n;
    }
  }

 private:
  std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
  std::uint64_t size_ = 0;
};

namespace {

template <class Bytes>
class Reader {
 public:
  Reader(const Bytes& bytes, std::uint64_t begin, std::uint64_t end)
      : bytes_(bytes), position_(begin), end_(end) {}

  bool More() const { return position_ < end_; }
  std::uint64_t Position() const { return position_; }
  std::uint8_t Byte() { return bytes_.At(position_++); }
  std::uint64_t Number() {
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
      const std::uint8_t byte = Byte();
      value |= std::uint64_t{byte & 0x7Fu} << shift;
      if ((byte & 0x80) == 0) return value;
    }
  }
  // Appends the text to `into` and returns where it begins there.
  std::size_t Text(std::string& into) {
    const std::size_t length = static_cast<std::size_t>(Number());
    const std::size_t begin = into.size();
    into.resize(begin + length);
    for (std::size_t i = 0; i < length; ++i) into[begin + i] = static_cast<char>(Byte());
    return begin;
  }

 private:
  const Bytes& bytes_;
  std::uint64_t position_;
  std::uint64_t end_;
};

}  // namespace

// One change read back: its kind, up to three numbers and up to two texts (offsets into a shared buffer).
struct StepRecord::Decoded {
  std::uint8_t kind = 0;
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  std::uint64_t c = 0;
  std::size_t text = 0;
  std::size_t textLength = 0;
  std::size_t before = 0;
  std::size_t beforeLength = 0;
  std::uint64_t begin = 0;  // where the change's bytes begin and end in the record
  std::uint64_t end = 0;
};

void StepChangeVisitor::ShowRows(const std::shared_ptr<const platform::RowSource>& rows) {
  if (!rows) return;
  platform::WriteRows(
      *rows, [this](std::size_t row, const std::string& text) { InsertRow(static_cast<int>(row), text); },
      [this](std::size_t row, std::size_t column, const std::string& text) {
        SetCell(static_cast<int>(row), static_cast<int>(column), text);
      });
}

StepRecord::StepRecord() : bytes_(std::make_unique<Blocks>()) {}
StepRecord::~StepRecord() = default;

void StepRecord::Begin(std::string_view statusBefore) {
  bytes_->Clear();
  stepStarts_.clear();
  openStart_ = 0;
  statusBefore_ = std::string(statusBefore);
  undoBarrier_ = -1;
  barriers_.clear();
  rowSources_.clear();
  finished_ = false;
}

bool StepRecord::OpenStepEmpty() const {
  return bytes_->Size() == openStart_;
}

std::uint64_t StepRecord::StepBegin(std::size_t step) const {
  return stepStarts_[step];
}

std::uint64_t StepRecord::StepEnd(std::size_t step) const {
  return step + 1 < stepStarts_.size() ? stepStarts_[step + 1] : openStart_;
}

std::size_t StepRecord::ByteSize() const {
  return static_cast<std::size_t>(bytes_->Size()) + stepStarts_.size() * sizeof(std::uint64_t);
}

// ---- Recording ----

void StepRecord::PutKind(std::uint8_t kind) {
  bytes_->Append(&kind, 1);
}

void StepRecord::PutNumber(std::uint64_t value) {
  std::uint8_t buffer[10];
  std::size_t n = 0;
  do {
    std::uint8_t byte = value & 0x7F;
    value >>= 7;
    if (value != 0) byte |= 0x80;
    buffer[n++] = byte;
  } while (value != 0);
  bytes_->Append(buffer, n);
}

void StepRecord::PutText(std::string_view text) {
  PutNumber(text.size());
  bytes_->Append(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void StepRecord::ClearList() {
  if (!keeping_) return;
  PutKind(kClearListChange);
  MarkBarrier();
}

void StepRecord::InsertColumn(int index, std::string_view title, platform::Alignment alignment, int width) {
  if (!keeping_) return;
  PutKind(kInsertColumnChange);
  PutNumber(ZigZag(index));
  PutNumber(alignment == platform::Alignment::Right ? 1 : 0);
  PutNumber(ZigZag(width));
  PutText(title);
  MarkBarrier();
}

void StepRecord::InsertRow(int index, std::string_view firstCell) {
  if (!keeping_) return;
  PutKind(kInsertRowChange);
  PutNumber(ZigZag(index));
  PutText(firstCell);
}

void StepRecord::SetCell(int row, int column, std::string_view text, std::string_view before) {
  if (!keeping_) return;
  PutKind(kSetCellChange);
  PutNumber(ZigZag(row));
  PutNumber(ZigZag(column));
  PutText(text);
  PutText(before);
}

void StepRecord::ShowRows(std::shared_ptr<const platform::RowSource> rows) {
  if (!keeping_ || !rows) return;
  PutKind(kShowRowsChange);
  PutNumber(rowSources_.size());
  rowSources_.push_back(std::move(rows));
  MarkBarrier();
}

void StepRecord::ResetMarks() {
  if (!keeping_) return;
  PutKind(kResetMarksChange);
  MarkBarrier();
}

void StepRecord::SetRoadColor(std::size_t roadId, Color color, Color before) {
  if (!keeping_) return;
  PutKind(kRoadColorChange);
  PutNumber(roadId);
  PutNumber(ColorCode(color));
  PutNumber(ColorCode(before));
}

void StepRecord::SetCityLevel(std::size_t cityId, std::int32_t level, std::int32_t before) {
  if (!keeping_) return;
  PutKind(kCityLevelChange);
  PutNumber(cityId);
  PutNumber(ZigZag(level));
  PutNumber(ZigZag(before));
}

void StepRecord::SetCityColor(std::size_t cityId, Color color, Color before) {
  if (!keeping_) return;
  PutKind(kCityColorChange);
  PutNumber(cityId);
  PutNumber(ColorCode(color));
  PutNumber(ColorCode(before));
}

void StepRecord::SetStatus(std::string_view text) {
  if (!keeping_) return;
  PutKind(kStatusChange);
  PutText(text);
}

void StepRecord::TakeCity(std::size_t cityId, std::size_t roadId, bool wasQueued) {
  if (!keeping_) return;
  PutKind(wasQueued ? kTakeQueuedChange : kTakeChange);
  PutNumber(IdCode(cityId));
  PutNumber(IdCode(roadId));
}

void StepRecord::QueueCity(std::size_t cityId) {
  if (!keeping_) return;
  PutKind(kQueueChange);
  PutNumber(cityId);
}

void StepRecord::AppendStep(const StepRecord& from, std::size_t step) {
  if (step >= from.StepCount() || &from == this) return;
  if (from.rowSources_.empty()) {
    bytes_->AppendRange(*from.bytes_, from.StepBegin(step), from.StepEnd(step));
  } else {
    // A change that shows derived rows names them by their number in its own record.
    from.Scan(step, [&](const Decoded& d, std::string_view) {
      if (d.kind != kShowRowsChange) {
        bytes_->AppendRange(*from.bytes_, d.begin, d.end);
        return;
      }
      PutKind(kShowRowsChange);
      PutNumber(rowSources_.size());
      rowSources_.push_back(from.rowSources_[static_cast<std::size_t>(d.a)]);
    });
  }
  MarkBarrier();
}

void StepRecord::EndStep() {
  if (!keeping_) return;
  stepStarts_.push_back(openStart_);
  openStart_ = bytes_->Size();
}

void StepRecord::KeepFirstSteps(std::size_t count) {
  if (count >= StepCount()) return;
  const std::uint64_t end = stepStarts_[count];
  stepStarts_.resize(count);
  bytes_->Truncate(end);
  openStart_ = end;
  while (!barriers_.empty() && barriers_.back() >= static_cast<std::ptrdiff_t>(count)) barriers_.pop_back();
  undoBarrier_ = barriers_.empty() ? -1 : barriers_.back();
}

void StepRecord::MarkBarrier() {
  undoBarrier_ = static_cast<std::ptrdiff_t>(StepCount());
  if (barriers_.empty() || barriers_.back() != undoBarrier_) barriers_.push_back(undoBarrier_);
}

void StepRecord::Finish() {
  if (!OpenStepEmpty()) EndStep();
  finished_ = true;
}

// ---- Reading ----

template <class OnChange>
void StepRecord::Scan(std::size_t step, OnChange&& onChange) const {
  std::string texts;
  Reader<Blocks> in(*bytes_, StepBegin(step), StepEnd(step));
  while (in.More()) {
    Decoded d;
    texts.clear();
    d.begin = in.Position();
    d.kind = in.Byte();
    switch (d.kind) {
      case kClearListChange:
      case kResetMarksChange:
        break;
      case kInsertColumnChange:
        d.a = in.Number();
        d.b = in.Number();
        d.c = in.Number();
        d.text = in.Text(texts);
        d.textLength = texts.size() - d.text;
        break;
      case kInsertRowChange:
        d.a = in.Number();
        d.text = in.Text(texts);
        d.textLength = texts.size() - d.text;
        break;
      case kSetCellChange:
        d.a = in.Number();
        d.b = in.Number();
        d.text = in.Text(texts);
        d.textLength = texts.size() - d.text;
        d.before = in.Text(texts);
        d.beforeLength = texts.size() - d.before;
        break;
      case kRoadColorChange:
      case kCityLevelChange:
      case kCityColorChange:
        d.a = in.Number();
        d.b = in.Number();
        d.c = in.Number();
        break;
      case kStatusChange:
        d.text = in.Text(texts);
        d.textLength = texts.size() - d.text;
        break;
      case kTakeChange:
      case kTakeQueuedChange:
        d.a = in.Number();
        d.b = in.Number();
        break;
      case kQueueChange:
      case kShowRowsChange:
        d.a = in.Number();
        break;
      default:
        return;  // cannot happen: only this class writes the bytes
    }
    d.end = in.Position();
    onChange(d, std::string_view(texts));
  }
}

void StepRecord::Decode(std::size_t step, std::vector<Decoded>& out, std::string& texts) const {
  Scan(step, [&](Decoded d, std::string_view changeTexts) {
    d.text += texts.size();
    d.before += texts.size();
    texts += changeTexts;
    out.push_back(d);
  });
}

void StepRecord::ForEachChange(std::size_t step, StepChangeVisitor& visitor) const {
  if (step >= StepCount()) return;
  Scan(step, [this, &visitor](const Decoded& d, std::string_view texts) {
    const auto text = [texts](std::size_t at, std::size_t length) { return texts.substr(at, length); };
    switch (d.kind) {
      case kClearListChange:
        visitor.ClearList();
        break;
      case kInsertColumnChange:
        visitor.InsertColumn(static_cast<int>(UnZigZag(d.a)), text(d.text, d.textLength),
                             d.b == 1 ? platform::Alignment::Right : platform::Alignment::Left,
                             static_cast<int>(UnZigZag(d.c)));
        break;
      case kInsertRowChange:
        visitor.InsertRow(static_cast<int>(UnZigZag(d.a)), text(d.text, d.textLength));
        break;
      case kSetCellChange:
        visitor.SetCell(static_cast<int>(UnZigZag(d.a)), static_cast<int>(UnZigZag(d.b)),
                        text(d.text, d.textLength));
        break;
      case kResetMarksChange:
        visitor.ResetMarks();
        break;
      case kRoadColorChange:
        visitor.SetRoadColor(static_cast<std::size_t>(d.a), ColorOf(d.b));
        break;
      case kCityLevelChange:
        visitor.SetCityLevel(static_cast<std::size_t>(d.a), static_cast<std::int32_t>(UnZigZag(d.b)));
        break;
      case kCityColorChange:
        visitor.SetCityColor(static_cast<std::size_t>(d.a), ColorOf(d.b));
        break;
      case kStatusChange:
        visitor.SetStatus(text(d.text, d.textLength));
        break;
      case kTakeChange:
      case kTakeQueuedChange:
        visitor.TakeCity(IdOf(d.a), IdOf(d.b));
        break;
      case kQueueChange:
        visitor.QueueCity(static_cast<std::size_t>(d.a));
        break;
      case kShowRowsChange:
        if (d.a < rowSources_.size()) visitor.ShowRows(rowSources_[static_cast<std::size_t>(d.a)]);
        break;
    }
  });
}

bool StepRecord::CanUndo(std::size_t step) const {
  return step < StepCount() && static_cast<std::ptrdiff_t>(step) > undoBarrier_;
}

std::string StepRecord::StatusAfter(std::size_t step) const {
  for (std::size_t s = std::min(step + 1, StepCount()); s-- > 0;) {
    bool found = false;
    std::string status;
    Scan(s, [&](const Decoded& d, std::string_view texts) {
      if (d.kind != kStatusChange) return;
      found = true;
      status.assign(texts.substr(d.text, d.textLength));
    });
    if (found) return status;
  }
  return statusBefore_;
}

bool StepRecord::UndoStep(std::size_t step, StepChangeVisitor& visitor) const {
  if (!CanUndo(step)) return false;
  std::vector<Decoded> changes;
  std::string texts;
  Decode(step, changes, texts);
  bool statusChanged = false;
  bool tookCity = false;
  for (auto d = changes.rbegin(); d != changes.rend(); ++d) {
    switch (d->kind) {
      case kInsertRowChange:
        visitor.RemoveRow(static_cast<int>(UnZigZag(d->a)));
        break;
      case kSetCellChange:
        visitor.SetCell(static_cast<int>(UnZigZag(d->a)), static_cast<int>(UnZigZag(d->b)),
                        std::string_view(texts).substr(d->before, d->beforeLength));
        break;
      case kRoadColorChange:
        visitor.SetRoadColor(static_cast<std::size_t>(d->a), ColorOf(d->c));
        break;
      case kCityLevelChange:
        visitor.SetCityLevel(static_cast<std::size_t>(d->a), static_cast<std::int32_t>(UnZigZag(d->c)));
        break;
      case kCityColorChange:
        visitor.SetCityColor(static_cast<std::size_t>(d->a), ColorOf(d->c));
        break;
      case kStatusChange:
        statusChanged = true;
        break;
      case kTakeQueuedChange:
        visitor.QueueCity(IdOf(d->a));
        tookCity = true;
        break;
      case kTakeChange:
        tookCity = true;
        break;
      case kQueueChange:
        visitor.UnqueueCity(static_cast<std::size_t>(d->a));
        break;
      default:
        break;  // CanUndo keeps the others out
    }
  }
  if (statusChanged) visitor.SetStatus(step == 0 ? statusBefore_ : StatusAfter(step - 1));
  if (tookCity) {
    std::size_t city = kNoId;
    std::size_t road = kNoId;
    bool found = false;
    for (std::size_t s = step; s-- > 0 && !found;) {
      Scan(s, [&](const Decoded& d, std::string_view) {
        if (d.kind != kTakeChange && d.kind != kTakeQueuedChange) return;
        city = IdOf(d.a);
        road = IdOf(d.b);
        found = true;
      });
    }
    visitor.TakeCity(city, road);
  }
  return true;
}

}  // namespace velmar
