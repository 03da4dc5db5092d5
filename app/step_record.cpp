/*
 * Packs what a command changes on screen into a run of bytes and plays ended steps back through a
 * StepChangeVisitor, forward or in reverse. Recording calls build a StepChange, and Put writes it
 * as a kind byte followed by its fields; EndStep then closes the open step by noting where it
 * began. Reading goes the other way: a Reader walks a step's bytes, a table picked by the kind
 * byte rebuilds the change, and Replay or UndoStep turns it into visitor calls. Steps lie end to
 * end in one byte store, so their start offsets and openStart_ are enough to find them. Begin
 * resets the record before a new run, and Finish closes what is still open.
 */
#include "app/step_record.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "app/step_change.h"

namespace velmar {
namespace {

// Colours are mostly the reset green or the highlight: green takes one byte, as does the highlight's 0.
std::uint64_t ColorCode(Color color) {
  return color == kGreen ? 0 : std::uint64_t{color} + 1;
}
Color ColorOf(std::uint64_t code) {
  return code == 0 ? kGreen : static_cast<Color>(code - 1);
}
// Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. For a negative value the right shift gives all ones, and the xor then flips
// the doubled value, so -3 becomes 5.
std::uint64_t ZigZag(std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}
std::int64_t UnZigZag(std::uint64_t code) {
  // The low bit chooses between xor with 0 and xor with -1: code 5 gives 2 ^ -1, which is -3.
  return static_cast<std::int64_t>(code >> 1) ^ -static_cast<std::int64_t>(code & 1);
}
// kNoId is stored as 0, every id as id + 1.
std::uint64_t IdCode(std::size_t id) {
  // Ids 0 to 126 fit one byte in the record; id 127 becomes 128 and takes two.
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
    // A size at or past the present one changes nothing, so this call cannot grow the store.
    if (size >= size_) return;
    size_ = size;
    // Rounds up to whole blocks: 65536 bytes keep one block, 65537 keep two, 0 keeps none. Append
    // relies on that count to tell when it needs a new block.
    blocks_.resize(static_cast<std::size_t>((size_ + kBlockSize - 1) / kBlockSize));
  }
  void Append(const std::uint8_t* data, std::size_t count) {
    while (count > 0) {
      const std::size_t within = size_ % kBlockSize;
      // A size on a block boundary means the last block is full, or that there is none yet. With
      // 65530 bytes held, appending 10 puts 6 into the first block, then comes round again, adds a
      // block and puts 4 there.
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
      // Stops at the end of the source block, since the next block lies elsewhere in memory.
      // Append splits the run again if the destination stands at another place in its own block.
      const std::size_t n =
          static_cast<std::size_t>(std::min<std::uint64_t>(end - begin, kBlockSize - within));
      Append(other.blocks_[begin / kBlockSize].get() + within, n);
      begin += n;
    }
  }

 private:
  // Growing this vector moves pointers, not the blocks they own. Offset 70000 is byte 4464 of
  // block 1.
  std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
  std::uint64_t size_ = 0;
};

namespace {

// Reads forward through a range of bytes that must outlive the reader. The end is tested by More
// alone, between changes, so a reader has to start at the first byte of a change.
template <class Bytes>
class Reader {
 public:
  Reader(const Bytes& bytes, std::uint64_t begin, std::uint64_t end)
      : bytes_(bytes), position_(begin), end_(end) {}

  bool More() const { return position_ < end_; }
  std::uint64_t Position() const { return position_; }
  std::uint8_t Byte() { return bytes_.At(position_++); }
  // Seven bits a byte, lowest first, with the high bit set while more follow. The bytes 0xAC 0x02
  // give 44 | (2 << 7), which is 300.
  std::uint64_t Number() {
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
      const std::uint8_t byte = Byte();
      value |= std::uint64_t{byte & 0x7Fu} << shift;
      if ((byte & 0x80) == 0) return value;
    }
  }
  // Reads the text into `into`, replacing what it held.
  void Text(std::string& into) {
    const std::size_t length = static_cast<std::size_t>(Number());
    into.resize(length);
    for (std::size_t i = 0; i < length; ++i) into[i] = static_cast<char>(Byte());
  }

 private:
  const Bytes& bytes_;
  std::uint64_t position_;
  std::uint64_t end_;
};

// ---- The one encoding of a change: its kind byte, then its fields in the order Fields lists them ----

// A change's kind byte is its place in the variant, from 1.
template <class Change, std::size_t I = 0>
constexpr std::uint8_t KindOf() {
  // Searches the variant's alternatives in order, at compile time. Writer and reader both take the
  // kind from that order, so reordering the alternatives keeps them in step; a type that is not in
  // the variant fails to compile.
  if constexpr (std::is_same_v<std::variant_alternative_t<I, StepChange>, Change>) {
    return static_cast<std::uint8_t>(I + 1);
  } else {
    return KindOf<Change, I + 1>();
  }
}

// How each field type is written as a number (texts are written as their length and bytes).
template <class Field>
std::uint64_t FieldCode(Field value) {
  if constexpr (std::is_same_v<Field, bool>) {
    return value ? 1 : 0;
  } else if constexpr (std::is_same_v<Field, platform::Alignment>) {
    // Any alignment other than Right is written as 0 and reads back as Left.
    return value == platform::Alignment::Right ? 1 : 0;
  } else if constexpr (std::is_same_v<Field, Color>) {
    return ColorCode(value);
  } else if constexpr (std::is_same_v<Field, std::size_t>) {
    // The row source number of a ShowRows change is a std::size_t too, so it takes the same path
    // as an id: source 0 is written as 1.
    return IdCode(value);
  } else {
    // Stops the build when a change gains a field of a new type, which then needs a branch here
    // and a matching one in FieldOf.
    static_assert(std::is_same_v<Field, int>, "a change field of a type the record cannot write");
    return ZigZag(value);
  }
}
// The inverse of FieldCode, branch for branch; a change to one needs the same change to the other,
// or recorded steps read back wrong.
template <class Field>
Field FieldOf(std::uint64_t code) {
  if constexpr (std::is_same_v<Field, bool>) {
    return code != 0;
  } else if constexpr (std::is_same_v<Field, platform::Alignment>) {
    return code == 1 ? platform::Alignment::Right : platform::Alignment::Left;
  } else if constexpr (std::is_same_v<Field, Color>) {
    return ColorOf(code);
  } else if constexpr (std::is_same_v<Field, std::size_t>) {
    return IdOf(code);
  } else {
    return static_cast<int>(UnZigZag(code));
  }
}

// Where a change's texts are read back to: one string a text field, reused from change to change (a deque
// keeps the strings in place as it grows).
struct TextSlots {
  std::deque<std::string> slot;
};

template <class Bytes, class Field>
void ReadField(Reader<Bytes>& in, Field& field, TextSlots& texts, std::size_t& nextText) {
  if constexpr (std::is_same_v<Field, std::string_view>) {
    // Adds a slot the first time a change has this many texts. Views already handed to earlier
    // fields of the same change must survive that, which is why the strings may not move.
    if (texts.slot.size() <= nextText) texts.slot.emplace_back();
    std::string& into = texts.slot[nextText++];
    in.Text(into);
    // The field views the slot's string, so it holds good until the next change is read into the
    // same slots.
    field = into;
  } else {
    field = FieldOf<Field>(in.Number());
  }
}

template <class Bytes, class Change>
StepChange ReadChange(Reader<Bytes>& in, TextSlots& texts) {
  Change change;
  std::size_t nextText = 0;
  // A fold over the comma operator runs left to right, so the fields are read in the order Put
  // wrote them and nextText counts the texts in that order.
  std::apply([&](auto&... field) { (ReadField(in, field, texts, nextText), ...); }, change.Fields());
  return change;
}

// By kind byte less one: the reader of each kind of change.
template <class Bytes, std::size_t... I>
constexpr auto ChangeReaders(std::index_sequence<I...>) {
  using Read = StepChange (*)(Reader<Bytes>&, TextSlots&);
  return std::array<Read, sizeof...(I)>{&ReadChange<Bytes, std::variant_alternative_t<I, StepChange>>...};
}

// Reads the change that begins where the reader stands; false at bytes no change begins with.
template <class Bytes>
bool Read(Reader<Bytes>& in, TextSlots& texts, StepChange& change) {
  static constexpr auto kReaders =
      ChangeReaders<Bytes>(std::make_index_sequence<std::variant_size_v<StepChange>>());
  // Kinds count from 1 and the table from 0, hence the shift by one below.
  const std::uint8_t kind = in.Byte();
  if (kind == 0 || kind > kReaders.size()) return false;  // cannot happen: only the record writes the bytes
  change = kReaders[kind - 1](in, texts);
  return true;
}

// Joins several lambdas into one object with an overload for each, for use with std::visit.
// Without a catch-all lambda, a new kind of change does not compile until each such set handles
// it.
template <class... Visit>
struct Overloaded : Visit... {
  using Visit::operator()...;
};
template <class... Visit>
Overloaded(Visit...) -> Overloaded<Visit...>;

// A change that cannot be undone: it bars undoing its step and every step before.
bool BarsUndo(const StepChange& change) {
  // The visitor has no inverse call for these four, and UndoStep does nothing for them, so their
  // step has to be barred as a whole. A new kind that cannot be reversed belongs in this list.
  return std::holds_alternative<step_change::ClearList>(change) ||
         std::holds_alternative<step_change::InsertColumn>(change) ||
         std::holds_alternative<step_change::ResetMarks>(change) ||
         std::holds_alternative<step_change::ShowRows>(change);
}

}  // namespace

void StepChangeVisitor::ShowRows(const std::shared_ptr<const platform::RowSource>& rows) {
  // A null source shows nothing. Otherwise WriteRows feeds the rows to InsertRow and SetCell, so a
  // visitor that overrides just those two still receives derived rows.
  if (!rows) return;
  platform::WriteRows(
      *rows, [this](std::size_t row, const std::string& text) { InsertRow(static_cast<int>(row), text); },
      [this](std::size_t row, std::size_t column, const std::string& text) {
        SetCell(static_cast<int>(row), static_cast<int>(column), text);
      });
}

// Constructor and destructor are defined here because the unique_ptr needs the complete Blocks
// type, which the header only declares.
StepRecord::StepRecord() : bytes_(std::make_unique<Blocks>()) {}
StepRecord::~StepRecord() = default;

// Empties the bytes, the step table, the barriers and the row sources together, since they refer
// to one another by offset or number. The setting made by Keep stays as it was.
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
  // A step ends where the next begins, and the last ended one where the open step begins. With
  // starts 0 and 40 and openStart_ 90, step 0 covers 0 to 40 and step 1 covers 40 to 90. The step
  // must be an ended one.
  return step + 1 < stepStarts_.size() ? stepStarts_[step + 1] : openStart_;
}

std::size_t StepRecord::ByteSize() const {
  // Counts bytes in use, not the unused rest of the last block; the derived rows held by pointer
  // are left out as well.
  return static_cast<std::size_t>(bytes_->Size()) + stepStarts_.size() * sizeof(std::uint64_t);
}

// ---- Recording ----

void StepRecord::Put(const StepChange& change) {
  // Leaves before the barrier is marked too, so a change that is not kept does not bar undoing.
  if (!keeping_) return;
  // Ten bytes hold the longest number: 64 bits at seven a byte.
  std::uint8_t buffer[10];
  const auto number = [&](std::uint64_t value) {
    std::size_t n = 0;
    // Runs at least once, so that 0 still takes one byte.
    do {
      std::uint8_t byte = value & 0x7F;
      value >>= 7;
      if (value != 0) byte |= 0x80;
      buffer[n++] = byte;
    } while (value != 0);
    bytes_->Append(buffer, n);
  };
  const auto field = [&](const auto& value) {
    using Field = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<Field, std::string_view>) {
      // The length goes first, as the reader has no end mark to look for; an empty text is the
      // single byte 0.
      number(value.size());
      bytes_->Append(reinterpret_cast<const std::uint8_t*>(value.data()), value.size());
    } else {
      number(FieldCode(value));
    }
  };
  std::visit(
      [&](auto typed) {
        // Taking `typed` by value makes its decltype the plain change type, without const or
        // reference, which KindOf compares against.
        const std::uint8_t kind = KindOf<decltype(typed)>();
        bytes_->Append(&kind, 1);
        std::apply([&](const auto&... value) { (field(value), ...); }, typed.Fields());
      },
      change);
  if (BarsUndo(change)) MarkBarrier();
}

void StepRecord::ClearList() {
  Put(step_change::ClearList{});
}

void StepRecord::InsertColumn(int index, std::string_view title, platform::Alignment alignment, int width) {
  Put(step_change::InsertColumn{index, title, alignment, width});
}

void StepRecord::InsertRow(int index, std::string_view firstCell) {
  Put(step_change::InsertRow{index, firstCell});
}

void StepRecord::SetCell(int row, int column, std::string_view text, std::string_view before) {
  // The earlier text is stored beside the new one, as undoing writes it back without asking the
  // list.
  Put(step_change::SetCell{row, column, text, before});
}

void StepRecord::ResetMarks() {
  Put(step_change::ResetMarks{});
}

void StepRecord::SetRoadColor(std::size_t roadId, Color color, Color before) {
  Put(step_change::RoadColor{roadId, color, before});
}

void StepRecord::SetCityLevel(std::size_t cityId, std::int32_t level, std::int32_t before) {
  Put(step_change::CityLevel{cityId, level, before});
}

void StepRecord::SetCityColor(std::size_t cityId, Color color, Color before) {
  Put(step_change::CityColor{cityId, color, before});
}

void StepRecord::SetStatus(std::string_view text) {
  Put(step_change::Status{text});
}

void StepRecord::TakeCity(std::size_t cityId, std::size_t roadId, bool wasQueued) {
  Put(step_change::TakeCity{cityId, roadId, wasQueued});
}

void StepRecord::QueueCity(std::size_t cityId) {
  Put(step_change::QueueCity{cityId});
}

void StepRecord::ShowRows(std::shared_ptr<const platform::RowSource> rows) {
  // Tested here as well as in Put, because the source would otherwise be held although no change
  // names it.
  if (!keeping_ || !rows) return;
  // The number is the size before the push, so it becomes the index of the source added next.
  Put(step_change::ShowRows{rowSources_.size()});
  rowSources_.push_back(std::move(rows));
}

void StepRecord::AppendStep(const StepRecord& from, std::size_t step) {
  if (step >= from.StepCount() || &from == this) return;
  if (from.rowSources_.empty()) {
    // Without row sources the bytes mean the same in either record, so they can be copied without
    // decoding.
    bytes_->AppendRange(*from.bytes_, from.StepBegin(step), from.StepEnd(step));
  } else {
    // A change that shows derived rows names them by their number in its own record.
    from.Scan(step, [&](const StepChange& change, std::uint64_t) {
      if (const auto* shown = std::get_if<step_change::ShowRows>(&change)) {
        // Goes through this record's own ShowRows, which gives the source a new number: source 0
        // there may be source 2 here.
        if (shown->source < from.rowSources_.size()) ShowRows(from.rowSources_[shown->source]);
      } else {
        Put(change);
      }
    });
  }
  // Bars the open step even if the copied changes could each be undone.
  MarkBarrier();
}

void StepRecord::EndStep() {
  if (!keeping_) return;
  // The start is stored before openStart_ moves on. A pause with no change still makes a step, one
  // whose begin and end are equal.
  stepStarts_.push_back(openStart_);
  openStart_ = bytes_->Size();
}

void StepRecord::KeepFirstSteps(std::size_t count) {
  if (count >= StepCount()) return;
  // With starts 0, 40 and 90 and a count of 1, the store is cut at 40, which becomes the start of
  // the open step.
  const std::uint64_t end = stepStarts_[count];
  stepStarts_.resize(count);
  bytes_->Truncate(end);
  openStart_ = end;
  while (!barriers_.empty() && barriers_.back() >= static_cast<std::ptrdiff_t>(count)) barriers_.pop_back();
  // Falls back to the last barrier among the kept steps. With barriers 0 and 3, keeping two steps
  // drops the 3, and step 1 can be undone again.
  undoBarrier_ = barriers_.empty() ? -1 : barriers_.back();
}

void StepRecord::MarkBarrier() {
  // The open step's number equals the count of ended steps, so the barrier is set before EndStep
  // gives the step its place. Several barring changes in one step leave one entry, and the list
  // stays ascending.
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
  // The slots and the change are reused throughout, so a callback that wants to keep a text must
  // copy it. The offset it receives counts from the start of the store, not of the step.
  TextSlots texts;
  StepChange change;
  Reader<Blocks> in(*bytes_, StepBegin(step), StepEnd(step));
  while (in.More()) {
    const std::uint64_t at = in.Position();
    if (!Read(in, texts, change)) return;
    onChange(change, at);
  }
}

class StepRecord::Replay {
 public:
  Replay(const StepRecord& record, StepChangeVisitor& visitor) : record_(record), visitor_(visitor) {}
  // Sends the new values and leaves out what is stored for undoing, such as `before` and
  // `wasQueued`.
  void operator()(const StepChange& change) const {
    namespace c = step_change;
    StepChangeVisitor& visitor = visitor_;
    const Overloaded replay{
        [&](const c::ClearList&) { visitor.ClearList(); },
        [&](const c::InsertColumn& x) { visitor.InsertColumn(x.index, x.title, x.alignment, x.width); },
        [&](const c::InsertRow& x) { visitor.InsertRow(x.index, x.firstCell); },
        [&](const c::SetCell& x) { visitor.SetCell(x.row, x.column, x.text); },
        [&](const c::ResetMarks&) { visitor.ResetMarks(); },
        [&](const c::RoadColor& x) { visitor.SetRoadColor(x.road, x.color); },
        [&](const c::CityLevel& x) { visitor.SetCityLevel(x.city, x.level); },
        [&](const c::CityColor& x) { visitor.SetCityColor(x.city, x.color); },
        [&](const c::Status& x) { visitor.SetStatus(x.text); },
        [&](const c::TakeCity& x) { visitor.TakeCity(x.city, x.road); },
        [&](const c::QueueCity& x) { visitor.QueueCity(x.city); },
        [&](const c::ShowRows& x) {
          if (x.source < record_.rowSources_.size()) visitor.ShowRows(record_.rowSources_[x.source]);
        },
    };
    std::visit(replay, change);
  }

 private:
  const StepRecord& record_;
  StepChangeVisitor& visitor_;
};

void StepRecord::ForEachChange(std::size_t step, StepChangeVisitor& visitor) const {
  // Just ended steps can be visited; the open step has no number yet.
  if (step >= StepCount()) return;
  const Replay replay(*this, visitor);
  Scan(step, [&](const StepChange& change, std::uint64_t) { replay(change); });
}

bool StepRecord::ForEachChangeWhile(std::size_t step, std::uint64_t& at, StepChangeVisitor& visitor,
                                    const std::function<bool()>& goOn) const {
  if (step >= StepCount()) return true;
  const Replay replay(*this, visitor);
  const std::uint64_t begin = StepBegin(step);
  const std::uint64_t end = StepEnd(step);
  TextSlots texts;
  StepChange change;
  // `at` counts from the step's begin. A place past the end is pulled back to it, so nothing is
  // visited and the call returns true.
  Reader<Blocks> in(*bytes_, std::min(begin + at, end), end);
  while (in.More()) {
    if (!Read(in, texts, change)) break;
    replay(change);
    // Moved on before goOn is asked, so a stopped visit resumes after this change. If a step's
    // first change takes 12 bytes and goOn then says no, `at` is 12. At least one change is
    // visited a call while some remain, so repeated calls get to the end.
    at = in.Position() - begin;
    // After the last change goOn is not asked, and the step counts as done.
    if (in.More() && !goOn()) return false;
  }
  at = end - begin;
  return true;
}

std::uint64_t StepRecord::ChangeBytes(std::size_t from, std::size_t to) const {
  to = std::min(to, StepCount());
  if (from >= to) return 0;
  // Steps touch, so one subtraction covers the whole range.
  return StepEnd(to - 1) - StepBegin(from);
}

bool StepRecord::CanUndo(std::size_t step) const {
  // Compared as signed numbers, because a barrier of -1 stands for none and must lie below step 0.
  return step < StepCount() && static_cast<std::ptrdiff_t>(step) > undoBarrier_;
}

std::string StepRecord::StatusAfter(std::size_t step) const {
  // Tests before it decrements, so the unsigned counter stops cleanly after step 0: for step 2 it
  // starts at 3 and visits 2, 1, 0. A step past the end starts from the last ended one.
  for (std::size_t s = std::min(step + 1, StepCount()); s-- > 0;) {
    bool found = false;
    std::string status;
    Scan(s, [&](const StepChange& change, std::uint64_t) {
      if (const auto* said = std::get_if<step_change::Status>(&change)) {
        // Later status changes overwrite earlier ones, so the step's last text wins.
        found = true;
        status.assign(said->text);
      }
    });
    if (found) return status;
  }
  return statusBefore_;
}

bool StepRecord::UndoStep(std::size_t step, StepChangeVisitor& visitor) const {
  if (!CanUndo(step)) return false;
  // Undone last first: where each change begins, then each read again from there.
  std::vector<std::uint64_t> starts;
  // Changes differ in length and can be read forward only, so a first pass collects where they
  // begin. The reverse order matters when one cell changed twice, from A to B to C: undoing gives
  // B, then A.
  Scan(step, [&](const StepChange&, std::uint64_t at) { starts.push_back(at); });
  bool statusChanged = false;
  bool tookCity = false;
  namespace c = step_change;
  const Overloaded undo{
      [&](const c::InsertRow& x) { visitor.RemoveRow(x.index); },
      [&](const c::SetCell& x) { visitor.SetCell(x.row, x.column, x.before); },
      [&](const c::RoadColor& x) { visitor.SetRoadColor(x.road, x.before); },
      [&](const c::CityLevel& x) { visitor.SetCityLevel(x.city, x.before); },
      [&](const c::CityColor& x) { visitor.SetCityColor(x.city, x.before); },
      [&](const c::Status&) { statusChanged = true; },
      [&](const c::TakeCity& x) {
        // The city goes back into the queue only if taking it had removed it from there.
        if (x.wasQueued) visitor.QueueCity(x.city);
        tookCity = true;
      },
      [&](const c::QueueCity& x) { visitor.UnqueueCity(x.city); },
      [](const c::ClearList&) {},  // CanUndo keeps these out
      [](const c::InsertColumn&) {},
      [](const c::ResetMarks&) {},
      [](const c::ShowRows&) {},
  };
  TextSlots texts;
  StepChange change;
  const std::uint64_t end = StepEnd(step);
  for (auto at = starts.rbegin(); at != starts.rend(); ++at) {
    Reader<Blocks> in(*bytes_, *at, end);
    if (Read(in, texts, change)) std::visit(undo, change);
  }
  // Step 0 has no step before it, and step - 1 would wrap round, so the text from Begin is used.
  if (statusChanged) visitor.SetStatus(step == 0 ? statusBefore_ : StatusAfter(step - 1));
  if (tookCity) {
    std::size_t city = kNoId;
    std::size_t road = kNoId;
    bool found = false;
    // Walks back to the nearest earlier step that took a city; within that step the last one taken
    // wins. If no step did, both ids stay kNoId.
    for (std::size_t s = step; s-- > 0 && !found;) {
      Scan(s, [&](const StepChange& earlier, std::uint64_t) {
        if (const auto* took = std::get_if<step_change::TakeCity>(&earlier)) {
          city = took->city;
          road = took->road;
          found = true;
        }
      });
    }
    visitor.TakeCity(city, road);
  }
  return true;
}

}  // namespace velmar
