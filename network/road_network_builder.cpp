#include "network/road_network_builder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "network/name_hash.h"
#include "network/newest_by_prefix.h"
#include "network/parallel_for.h"
#include "network/road_line.h"
#include "platform/huge_pages.h"

namespace velmar {
namespace {

constexpr std::uint32_t kUnset = 0xFFFFFFFFu;
constexpr std::size_t kMinimumPartBytes = 1 << 18;

// The text split into parts that end at line ends.
std::vector<std::string_view> SplitAtLineEnds(std::string_view text, std::size_t parts) {
  std::vector<std::string_view> result;
  std::size_t at = 0;
  for (std::size_t p = 1; p <= parts && at < text.size(); ++p) {
    std::size_t end = p == parts ? text.size() : std::max(at, text.size() / parts * p);
    if (end < text.size()) {
      const std::size_t newline = text.find('\n', end);
      end = newline == std::string_view::npos ? text.size() : newline + 1;
    }
    if (end > at) result.push_back(text.substr(at, end - at));
    at = end;
  }
  return result;
}

// Names hashed from several threads at once into numbers: a slot holds a hash tag and a number, claimed with
// one compare-and-swap. Two threads that add the same new name at the same moment both draw a number; one
// loses and takes the other's, leaving its own unused.
class SharedNames {
 public:
  // The tables are zeroed storage of plain fields, untouched: a million-city file's 100 MB is then zeroed by
  // the kernel a huge page at a time as the threads reach it, not by one thread before they start.
  explicit SharedNames(std::size_t capacity)
      : slots_(capacity), capacity_(capacity), limit_(capacity / 10 * 7), names_(limit_) {}

  // The numbers one thread hands out to new names: drawn from the shared count a block at a time, so that
  // the threads seldom meet on it.
  struct Numbers {
    std::uint64_t next = 0;
    std::uint64_t end = 0;
  };

  // The name's number; kUnset when the table is too full (the caller starts again with a bigger one).
  std::uint32_t Intern(std::string_view name, std::uint64_t hash, Numbers& numbers) {
    const std::uint64_t tag = Tag(name, hash);
    const std::uint64_t head = Head(name);
    const std::size_t mask = capacity_ - 1;
    bool named = false;  // names_[numbers.next] holds this name
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      std::uint64_t key = Published(slot);
      if (key == 0) {
        if (!named) {
          if (numbers.next == numbers.end) {
            numbers.next = next_.fetch_add(kBlock, std::memory_order_relaxed);
            numbers.end = numbers.next + kBlock;
          }
          if (numbers.next >= limit_) return kUnset;
          names_[numbers.next] = {name.data(), name.size()};
          named = true;
        }
        const std::uint32_t mine = static_cast<std::uint32_t>(numbers.next);
        // Claimed first, filled, then published: a reader never sees a key without its head.
        if (Key(slot).compare_exchange_strong(key, kFilling, std::memory_order_acquire)) {
          SlotHead(slot).store(head, std::memory_order_relaxed);
          Key(slot).store(tag << 32 | mine, std::memory_order_release);
          ++numbers.next;
          return mine;
        }
        key = Published(slot);  // lost the slot: look at what was put there
      }
      // The same name put there by another thread: the number drawn stays for this thread's next new name.
      if (Same(slot, key, tag, head, name)) return static_cast<std::uint32_t>(key);
    }
  }
  // Asks for the slot where a name of this hash is first looked for, ahead of the lookup.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & (capacity_ - 1)]); }
  // Lookups once every name is in.
  std::uint32_t Find(std::string_view name, std::uint64_t hash) const {
    const std::uint64_t tag = Tag(name, hash);
    const std::uint64_t head = Head(name);
    const std::size_t mask = capacity_ - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      const std::uint64_t key = Published(slot);
      if (key == 0) return kUnset;
      if (Same(slot, key, tag, head, name)) return static_cast<std::uint32_t>(key);
    }
  }
  // Every number handed out is below this; some below it may be unused.
  std::size_t Drawn() const { return std::min<std::size_t>(next_.load(), limit_); }
  std::string_view Name(std::uint32_t number) const { return {names_[number].data, names_[number].size}; }
  // Once no more lookups come: only the names stay.
  void DropSlots() { slots_ = platform::ZeroedVector<Slot>(); }

 private:
  // Plain words, zero when empty, reached through atomic_ref: calloc's zeroed memory is then a table of
  // empty slots without a pass over it.
  struct Slot {
    std::uint64_t key;   // the tag, then the number; 0 while empty, kFilling while being filled
    std::uint64_t head;  // the name's first eight bytes
  };
  struct NameRef {  // a string_view, which zeroed storage leaves as it is: each is written before it is read
    const char* data;
    std::size_t size;
  };
  static std::atomic_ref<std::uint64_t> Key(Slot& slot) { return std::atomic_ref<std::uint64_t>(slot.key); }
  static std::atomic_ref<std::uint64_t> SlotHead(Slot& slot) {
    return std::atomic_ref<std::uint64_t>(slot.head);
  }
  static constexpr std::uint64_t kFilling = 1;  // no tag is 0, so no key is 1
  static constexpr std::uint64_t kBlock = 256;
  // The slot's key once any filling of it is over.
  static std::uint64_t Published(Slot& slot) {
    std::uint64_t key = Key(slot).load(std::memory_order_acquire);
    while (key == kFilling) key = Key(slot).load(std::memory_order_acquire);
    return key;
  }
  // Part of the hash and the name's length (up to 255), never 0.
  static std::uint64_t Tag(std::string_view name, std::uint64_t hash) {
    return ((hash >> 40) << 8 | std::min<std::size_t>(name.size(), 255)) | std::uint64_t{1} << 31;
  }
  static std::uint64_t Head(std::string_view name) {
    std::uint64_t head = 0;
    if (!name.empty()) std::memcpy(&head, name.data(), std::min<std::size_t>(name.size(), 8));
    return head;
  }
  // A name of eight bytes or less is settled by its tag and head, without reading the name the slot holds.
  bool Same(Slot& slot, std::uint64_t key, std::uint64_t tag, std::uint64_t head,
            std::string_view name) const {
    if (key >> 32 != tag || SlotHead(slot).load(std::memory_order_relaxed) != head) return false;
    return name.size() <= 8 || Name(static_cast<std::uint32_t>(key)) == name;
  }

  mutable platform::ZeroedVector<Slot> slots_;  // reached through atomic_ref, lookups too
  std::size_t capacity_;
  std::size_t limit_;
  platform::ZeroedVector<NameRef> names_;
  std::atomic<std::uint64_t> next_{0};
};

struct Interned {
  std::vector<platform::ZeroedVector<Network::RoadSpec>>
      parts;  // each part's roads in file order, names by number
  std::unique_ptr<SharedNames> names;
};

// Every few thousand lines a part looks whether the load is to stop; the first part tells how far it got,
// for all of them.
constexpr std::size_t kLinesBetweenTicks = 1 << 13;

bool Intern(const std::vector<std::string_view>& pieces, const std::vector<std::size_t>& lineEnds,
            std::size_t capacity, Interned& out, LoadTicker& ticker, std::uint64_t units) {
  out.names = std::make_unique<SharedNames>(capacity);
  out.parts.assign(pieces.size(), {});
  std::atomic<bool> full{false};
  ParallelFor(pieces.size(), [&](std::size_t part) {
    platform::ZeroedVector<Network::RoadSpec>& roads = out.parts[part];
    roads.reserve(lineEnds[part] + 1);
    SharedNames::Numbers numbers;
    // Lines are taken a few at a time: their slots are asked for first, so that the waits for memory
    // overlap instead of following one another.
    struct Pending {
      RoadLine road;
      std::uint64_t firstHash;
      std::uint64_t secondHash;
    };
    std::array<Pending, 16> pending;
    std::size_t count = 0;
    const auto intern = [&] {
      for (std::size_t k = 0; k < count && !full.load(std::memory_order_relaxed); ++k) {
        const Pending& p = pending[k];
        const std::uint32_t a = out.names->Intern(p.road.firstName, p.firstHash, numbers);
        const std::uint32_t b = out.names->Intern(p.road.secondName, p.secondHash, numbers);
        if (a == kUnset || b == kUnset) {
          full.store(true, std::memory_order_relaxed);
          break;
        }
        roads.push_back({a, b, p.road.length});
      }
      count = 0;
    };
    std::size_t lines = 0;
    const char* const begin = pieces[part].data();
    ForEachTextLine(pieces[part], [&](std::string_view line) {
      if (++lines % kLinesBetweenTicks == 0)
        ticker.Within(static_cast<std::uint64_t>(line.data() - begin) * pieces.size() * units /
                      std::max<std::size_t>(pieces.size() * pieces[part].size(), 1));
      if (!HoldsRoad(line)) return;
      Pending& p = pending[count++];
      p.road = SplitRoadLine(line);
      p.firstHash = HashName(p.road.firstName);
      p.secondHash = HashName(p.road.secondName);
      out.names->Prefetch(p.firstHash);
      out.names->Prefetch(p.secondHash);
      if (count == pending.size()) intern();
    });
    intern();
  });
  return !full.load();
}

// Fresh zeroed storage that is read before it is written is mapped to the system's shared zero page, and the
// write after the read then breaks its huge pages into small ones, faulted one by one on every core. Its
// pages are written first, on all cores, with the zero they hold.
template <typename T>
void WriteFirst(platform::ZeroedVector<T>& storage) {
  constexpr std::size_t kPage = 4096;  // a write a small page finds every huge page and every small one
  const std::size_t pages = (storage.size() * sizeof(T) + kPage - 1) / kPage;
  const std::size_t parts = PartCount(pages, 256);
  auto* const bytes = reinterpret_cast<volatile unsigned char*>(storage.data());
  ParallelFor(parts, [&](std::size_t part) {
    for (std::size_t page = PartBegin(pages, parts, part); page < PartBegin(pages, parts, part + 1); ++page)
      bytes[page * kPage] = 0;
  });
}

// Where each name is first and last named, and from that the creation order (`used`: numbers by their first
// naming, `created`: each number's place there) and the list order (creation places by their last naming,
// the latest first). A naming's place counts two per road, the first city before the second; the places
// are settled with atomic maxima (the first as the largest complement) and the orders read off the roads,
// every step on all cores.
void NameOrders(const std::vector<platform::ZeroedVector<Network::RoadSpec>>& parts, std::size_t drawn,
                platform::ZeroedVector<std::uint32_t>& created, platform::ZeroedVector<std::uint32_t>& used,
                platform::ZeroedVector<std::uint32_t>& listOrder, LoadTicker& ticker) {
  const std::size_t count = parts.size();
  std::vector<std::uint64_t> base(count + 1, 0);  // the place of each part's first naming
  for (std::size_t part = 0; part < count; ++part) base[part + 1] = base[part] + 2 * parts[part].size();
  // Both start at zero, which no naming gives: the first naming is kept as the complement of its place (the
  // earliest place has the largest), the last as its place plus one.
  platform::ZeroedVector<std::uint64_t> firstFlipped(drawn);  // ~place, the largest for the first naming
  platform::ZeroedVector<std::uint64_t> lastAfter(drawn);     // place + 1
  WriteFirst(firstFlipped);  // the maxima read each word before they write it
  WriteFirst(lastAfter);
  const auto raise = [](std::uint64_t& at, std::uint64_t value) {
    std::atomic_ref<std::uint64_t> word(at);
    for (std::uint64_t seen = word.load(std::memory_order_relaxed);
         value > seen && !word.compare_exchange_weak(seen, value, std::memory_order_relaxed);) {
    }
  };
  ticker.Check();
  ParallelFor(count, [&](std::size_t part) {
    std::uint64_t place = base[part];
    for (const Network::RoadSpec& spec : parts[part]) {
      for (const std::uint32_t number : {spec.first, spec.second}) {
        raise(firstFlipped[number], ~place);
        raise(lastAfter[number], place + 1);
        ++place;
      }
    }
  });
  const auto isFirst = [&](std::uint32_t number, std::uint64_t place) {
    return firstFlipped[number] == ~place;
  };
  const auto isLast = [&](std::uint32_t number, std::uint64_t place) {
    return lastAfter[number] == place + 1;
  };
  // Each part's share of both orders, counted, then written from its own start.
  std::vector<std::size_t> firstsAt(count + 1, 0);
  std::vector<std::size_t> lastsAt(count + 1, 0);
  ticker.Check();
  ParallelFor(count, [&](std::size_t part) {
    std::size_t firsts = 0;
    std::size_t lasts = 0;
    std::uint64_t place = base[part];
    for (const Network::RoadSpec& spec : parts[part]) {
      firsts += isFirst(spec.first, place) + isFirst(spec.second, place + 1);
      lasts += isLast(spec.first, place) + isLast(spec.second, place + 1);
      place += 2;
    }
    firstsAt[part + 1] = firsts;
    lastsAt[part] = lasts;
  });
  for (std::size_t part = 0; part < count; ++part) firstsAt[part + 1] += firstsAt[part];
  // The list order runs from the last part back: a part's share starts after those of the parts after it.
  for (std::size_t part = count; part > 0; --part) lastsAt[part - 1] += lastsAt[part];
  const std::size_t names = firstsAt[count];
  created = platform::ZeroedVector<std::uint32_t>(drawn);  // read only for the numbers named
  used = platform::ZeroedVector<std::uint32_t>(names);
  ticker.Check();
  ParallelFor(count, [&](std::size_t part) {
    std::size_t at = firstsAt[part];
    std::uint64_t place = base[part];
    for (const Network::RoadSpec& spec : parts[part]) {
      for (const std::uint32_t number : {spec.first, spec.second}) {
        if (isFirst(number, place)) {
          created[number] = static_cast<std::uint32_t>(at);
          used[at++] = number;
        }
        ++place;
      }
    }
  });
  firstFlipped = platform::ZeroedVector<std::uint64_t>();
  listOrder = platform::ZeroedVector<std::uint32_t>(names);
  ticker.Check();
  ParallelFor(count, [&](std::size_t part) {
    std::size_t at = lastsAt[part + 1];  // the shares of the parts after this one come first
    std::uint64_t place = base[part + 1];
    for (auto spec = parts[part].rbegin(); spec != parts[part].rend(); ++spec) {
      for (const std::uint32_t number : {spec->second, spec->first}) {
        --place;
        if (isLast(number, place)) listOrder[at++] = created[number];
      }
    }
  });
}

constexpr std::uint8_t kBeginsAnother = 1;
constexpr std::uint8_t kBegunByAnother = 2;

// Above this many different lengths, trying every shorter length as a prefix of every name costs more than
// sorting the names once.
constexpr std::size_t kMostLengthsTried = 16;

// The entangled names found through the names sorted: the names that begin a name come right before it, a
// chain of names each beginning the next, so a stack of that chain meets every pair. Time: the sort, then
// each name compared with the chain's end once, whatever the lengths.
void EntangledBySorting(const SharedNames& names, const platform::ZeroedVector<std::uint32_t>& used,
                        const std::function<void(std::uint32_t, std::uint8_t)>& mark, std::atomic<bool>& any,
                        LoadTicker& ticker) {
  std::vector<std::uint32_t> sorted;
  sorted.reserve(used.size());
  for (const std::uint32_t number : used)
    if (!names.Name(number).empty()) sorted.push_back(number);
  std::size_t compared = 0;
  std::sort(sorted.begin(), sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
    if (++compared % (1 << 14) == 0) ticker.Check();  // plain values: a stop leaves nothing half made
    return names.Name(a) < names.Name(b);
  });
  ticker.Check();
  std::vector<std::uint32_t> chain;  // each name begins the next; the last is the latest name taken
  std::size_t taken = 0;
  for (const std::uint32_t number : sorted) {
    if (++taken % kLinesBetweenTicks == 0) ticker.Check();
    const std::string_view name = names.Name(number);
    while (!chain.empty() && !name.starts_with(names.Name(chain.back()))) chain.pop_back();
    if (!chain.empty()) {
      mark(chain.back(), kBeginsAnother);  // and those before it were marked as it was taken
      mark(number, kBegunByAnother);
      any.store(true, std::memory_order_relaxed);
    }
    chain.push_back(number);
  }
}

// The names that begin another name or are begun by one (the empty name aside, as only the empty key matches
// it), by number; false when there are none. Only the lengths that some name has are tried as prefixes, and
// past a few lengths the names are sorted instead.
// A key's matches all begin with it, so whatever such a name names is again such a name, and the other
// names always name themselves.
bool EntangledNames(const SharedNames& names, const platform::ZeroedVector<std::uint32_t>& used,
                    std::size_t drawn, platform::ZeroedVector<std::uint8_t>& entangled, LoadTicker& ticker) {
  const std::size_t parts = PartCount(used.size(), 1 << 14);
  // The lengths, each part's few different ones found on its own core: most names share a length or two.
  std::vector<std::vector<std::size_t>> partLengths(parts);
  ParallelFor(parts, [&](std::size_t part) {
    std::vector<std::size_t>& seen = partLengths[part];
    std::size_t last = 0;
    for (std::size_t i = PartBegin(used.size(), parts, part); i < PartBegin(used.size(), parts, part + 1);
         ++i) {
      const std::size_t length = names.Name(used[i]).size();
      if (length == last || length == 0) continue;
      last = length;
      if (std::find(seen.begin(), seen.end(), length) == seen.end()) seen.push_back(length);
    }
  });
  std::vector<std::size_t> lengths;
  for (const auto& seen : partLengths) lengths.insert(lengths.end(), seen.begin(), seen.end());
  std::sort(lengths.begin(), lengths.end());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
  if (lengths.size() <= 1) return false;
  entangled = platform::ZeroedVector<std::uint8_t>(drawn);
  std::atomic<bool> any{false};
  const auto mark = [&](std::uint32_t number, std::uint8_t how) {
    std::atomic_ref<std::uint8_t>(entangled[number]).fetch_or(how, std::memory_order_relaxed);
  };
  if (lengths.size() > kMostLengthsTried) {
    EntangledBySorting(names, used, mark, any, ticker);
    return any.load();
  }
  ParallelFor(parts, [&](std::size_t part) {
    for (std::size_t i = PartBegin(used.size(), parts, part); i < PartBegin(used.size(), parts, part + 1);
         ++i) {
      if ((i + 1) % kLinesBetweenTicks == 0) ticker.Check();
      const std::string_view name = names.Name(used[i]);
      NameHash hash;
      std::size_t hashed = 0;
      for (const std::size_t length : lengths) {
        if (length >= name.size()) break;
        hash.Add(name.substr(hashed, length - hashed));
        hashed = length;
        const std::uint32_t prefix = names.Find(name.substr(0, length), hash.Value());
        if (prefix != kUnset) {
          mark(prefix, kBeginsAnother);
          mark(used[i], kBegunByAnother);
          any.store(true, std::memory_order_relaxed);
        }
      }
    }
  });
  return any.load();
}

// The namings of entangled names taken one at a time in file order, as the prefix rule needs: the city a key
// names is the most recently named one it begins. Each such naming becomes the number of the name that made
// its city; the other namings stay as they are.
void ResolveEntangled(Interned& interned, const platform::ZeroedVector<std::uint8_t>& entangled,
                      LoadTicker& ticker, std::uint64_t units) {
  std::vector<std::uint32_t> numbers;
  for (std::size_t number = 0; number < entangled.size(); ++number)
    if (entangled[number] != 0) numbers.push_back(static_cast<std::uint32_t>(number));
  // The names touched are those that made a city: the first naming whose key begins no city's name.
  NewestByPrefix cities(
      std::move(numbers), static_cast<std::uint32_t>(entangled.size()),
      [&](std::uint32_t number) { return interned.names->Name(number); }, [&] { ticker.Check(); });
  const auto resolve = [&](std::uint32_t& number) {
    if (entangled[number] == 0) return;
    std::uint32_t made = cities.Newest(number);
    if (made == NewestByPrefix::kNone) made = number;  // a new city, made by this name
    if (!cities.IsNewest(made)) cities.Touch(made);
    number = made;
  };
  std::size_t roads = 0;
  for (const auto& part : interned.parts) roads += part.size();
  std::size_t done = 0;
  for (auto& part : interned.parts) {
    for (Network::RoadSpec& spec : part) {
      resolve(spec.first);
      resolve(spec.second);
      if (++done % kLinesBetweenTicks == 0) ticker.Within(done * units / roads);
    }
  }
}

}  // namespace

std::unique_ptr<Network> BuildRoadNetwork(std::string text) {
  LoadTicker ticker;
  return BuildRoadNetwork(std::move(text), kMinimumPartBytes, ticker);
}

std::unique_ptr<Network> BuildRoadNetwork(std::string text, std::size_t minimumPartBytes) {
  LoadTicker ticker;
  return BuildRoadNetwork(std::move(text), minimumPartBytes, ticker);
}

std::unique_ptr<Network> BuildRoadNetwork(std::string text, LoadTicker& ticker) {
  return BuildRoadNetwork(std::move(text), kMinimumPartBytes, ticker);
}

std::unique_ptr<Network> BuildRoadNetwork(std::string text, std::size_t minimumPartBytes,
                                          LoadTicker& ticker) {
  // The stages' shares of the text's size, as their times go.
  const std::uint64_t size = text.size();
  ticker.Stage(size / 2);  // naming
  const std::vector<std::string_view> pieces =
      SplitAtLineEnds(text, PartCount(text.size(), minimumPartBytes));
  std::vector<std::size_t> lineEnds(pieces.size());
  ParallelFor(pieces.size(), [&](std::size_t part) {
    lineEnds[part] = static_cast<std::size_t>(std::count(pieces[part].begin(), pieces[part].end(), '\n'));
  });
  std::size_t lines = 1;
  for (const std::size_t n : lineEnds) lines += n;
  std::size_t capacity = 64;
  while (capacity < lines + lines / 2) capacity *= 2;
  Interned interned;
  while (!Intern(pieces, lineEnds, capacity, interned, ticker, size / 2)) capacity *= 2;
  ticker.Stage(size / 10);  // the orders, and which names begin others

  // Creation order: the order in which the lines first name each name. List order: the order in which they
  // last name it, the latest first.
  const std::size_t drawn = interned.names->Drawn();
  const std::size_t parts = interned.parts.size();
  platform::ZeroedVector<std::uint32_t> created;
  platform::ZeroedVector<std::uint32_t> used;  // numbers in creation order
  platform::ZeroedVector<std::uint32_t> listOrder;
  NameOrders(interned.parts, drawn, created, used, listOrder, ticker);
  platform::ZeroedVector<std::uint8_t> entangled;
  std::vector<std::uint8_t> beginsAnother;  // by creation number, when some name begins another
  const bool prefixFree = !EntangledNames(*interned.names, used, drawn, entangled, ticker);
  if (!prefixFree) {
    // Some namings name another name's city: once they say so, the orders are those of the cities named.
    ticker.Stage(size / 5);
    ResolveEntangled(interned, entangled, ticker, size / 5);
    NameOrders(interned.parts, drawn, created, used, listOrder, ticker);
    beginsAnother.resize(used.size());
    for (std::size_t id = 0; id < used.size(); ++id) beginsAnother[id] = entangled[used[id]] & kBeginsAnother;
    entangled = platform::ZeroedVector<std::uint8_t>();
  }

  ticker.Stage(size - size / 2 - size / 10 - (prefixFree ? 0 : size / 5));  // the roads placed
  std::vector<std::size_t> partBase(parts + 1, 0);                          // where each part's roads go
  for (std::size_t part = 0; part < parts; ++part)
    partBase[part + 1] = partBase[part] + interned.parts[part].size();

  interned.names->DropSlots();
  // Every road by the ids of its cities, each part written by its own thread.
  std::vector<Network::RoadSpec> roads;
  platform::AssignAdvised(roads, partBase[parts], Network::RoadSpec{});
  ParallelFor(parts, [&](std::size_t part) {
    Network::RoadSpec* out = roads.data() + partBase[part];
    for (const Network::RoadSpec& spec : interned.parts[part])
      *out++ = {created[spec.first], created[spec.second], spec.length};
    interned.parts[part] =
        platform::ZeroedVector<Network::RoadSpec>();  // assigning {} would keep the storage
  });
  created = platform::ZeroedVector<std::uint32_t>();
  ticker.Check();
  auto network = Network::WithCities(
      used.size(), [&](std::uint32_t id) { return interned.names->Name(used[id]); }, listOrder, prefixFree,
      std::move(beginsAnother));
  listOrder = platform::ZeroedVector<std::uint32_t>();
  used = platform::ZeroedVector<std::uint32_t>();
  interned.names.reset();
  std::string().swap(text);  // assigning an empty string would keep the storage
  ticker.Check();
  network->PlaceRoads(std::move(roads));
  return network;
}

}  // namespace velmar
