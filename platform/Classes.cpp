/*
 * Keeps components in owner trees, holds string lists that compare through the collator, and turns
 * components into form text and back. A sorted list works on sort keys stored with its entries;
 * entries copied in bulk may wait unkeyed, so code that depends on positions runs Order first,
 * with FOrdered telling whether there is work to do. Name look-ups in a sorted list share a
 * per-thread key cache. For output, WriteComponentText lays down the frame and the component's
 * WriteProperties fills the same buffer. For input, TFormLexer cuts tokens, and ReadComponentText
 * gathers one value at a time and hands it to ReadProperty through a TReader.
 */
#include "Classes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Collation.h"
#include "SysUtils.h"
#include "TextEncoding.h"

namespace {

// Code 0 is not a blank, and neither are bytes from 128 up, so the bytes of a multibyte character
// never part an item or a token.
bool IsBlank(char C) {
  const auto B = static_cast<unsigned char>(C);
  return B >= 1 && B <= 32;
}

/// A unified ideograph of the block or its Extension A as Unicode 3.0 has
/// them, which every system's collation knows; an older collation (Wine's) may
/// not know the later additions (U+4DB6, U+9FA6 on) and weigh them all alike.
bool IsUnifiedIdeograph(char16_t C) { return (C >= 0x4E00 && C <= 0x9FA5) || (C >= 0x3400 && C <= 0x4DB5); }

bool IsIdentStart(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsIdentChar(char C) { return IsIdentStart(C) || (C >= '0' && C <= '9'); }

// Folds only A to Z, without the locale or the collator, so identifiers match the same way under
// every locale.
bool SameIdent(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I) {
    auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; };
    if (Lower(A[I]) != Lower(B[I])) return false;
  }
  return true;
}

/// The sort key of a name looked up by IndexOfName. ApplyAlias looks up every
/// character of a text, and the collator takes some 100 ns to key a single
/// character, so the keys of one-character names are remembered per thread.
/// The collator never changes while the program runs, so neither do its keys.
/// The view is good until the next call on the same thread.
std::string_view LookupKey(std::u16string_view Name) {
  struct TSlot {
    std::uint32_t Name = 0xFFFFFFFF;  // the one or two UTF-16 units, packed
    std::uint8_t Length = 0;
    // Room for 27 bytes brings the slot to 32 with the packed name and the length; a longer key is
    // never stored here.
    char Key[27];
  };
  thread_local TSlot Slots[512];
  thread_local std::string Long;
  if (Name.empty() || Name.size() > 2) {
    Long = CollationSortKey(Name);
    return Long;
  }
  const std::uint32_t Packed = Name.size() == 1 ? Name[0] : (static_cast<std::uint32_t>(Name[0]) << 16) | Name[1];
  // Each name has one possible slot, and a newcomer overwrites what is there. U+4E00 shifted right
  // by 9 is 0x27, the XOR gives 0x4E27, and modulo 512 that is slot 39.
  TSlot& Slot = Slots[(Packed ^ (Packed >> 9)) % std::size(Slots)];
  if (Slot.Name != Packed) {
    std::string Key = CollationSortKey(Name);
    // A key too big for the slot goes out through Long and leaves the slot as it was, so such a
    // name is keyed afresh on each call.
    if (Key.size() > sizeof Slot.Key) {
      Long = std::move(Key);
      return Long;
    }
    Slot.Name = Packed;
    Slot.Length = static_cast<std::uint8_t>(Key.size());
    std::memcpy(Slot.Key, Key.data(), Key.size());
  }
  return {Slot.Key, Slot.Length};
}

}  // namespace

// --- TComponent ---------------------------------------------------------

TComponent::TComponent(TComponent* Owner) : FOwner(Owner) {
  // The owner keeps a plain pointer and deletes through it later, so an owned component has to
  // come from new.
  if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
  // Each owned component takes itself out of FComponents as it goes.
  while (!FComponents.empty()) delete FComponents.back();
  if (FOwner) {
    auto& Siblings = FOwner->FComponents;
    // The search finds this component because the constructor entered it and only this line takes
    // it out. Leaving the owner's list keeps the owner from deleting it a second time.
    Siblings.erase(std::find(Siblings.begin(), Siblings.end(), this));
  }
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount()) throw std::out_of_range("component index out of bounds");
  return FComponents[static_cast<std::size_t>(Index)];
}

TComponent* TComponent::FindComponent(std::string_view Name) const {
  // Two empty names count as the same identifier, so without this test an empty Name would find
  // the first unnamed component.
  if (Name.empty()) return nullptr;
  for (TComponent* C : FComponents)
    if (SameIdent(C->FName, Name)) return C;
  return nullptr;
}

// Checks everything before it assigns, so a refused name leaves the old one in place. The empty
// name skips the checks, and many siblings may have it.
void TComponent::SetName(std::string_view Value) {
  if (!Value.empty()) {
    if (!IsIdentStart(Value[0]) || !std::all_of(Value.begin(), Value.end(), IsIdentChar))
      throw std::invalid_argument("\"" + std::string(Value) + "\" is not a valid component name");
    if (FOwner) {
      const TComponent* Other = FOwner->FindComponent(Value);
      // Finding itself is no clash: a component may change just the case of its own name.
      if (Other && Other != this)
        throw std::invalid_argument("a component named " + std::string(Value) + " already exists");
    }
  }
  FName = Value;
}

std::string_view TComponent::ClassName() const { return "TComponent"; }

void TComponent::WriteProperties(TWriter&) const {}

// False makes ReadComponentText refuse the property, so an override should return true only for
// names it has dealt with.
bool TComponent::ReadProperty(std::string_view, TReader&) { return false; }

// --- TStrings -----------------------------------------------------------

std::string TStrings::Names(int Index) const {
  const std::string& S = Strings(Index);
  const std::size_t Eq = S.find('=');
  return Eq == std::string::npos ? std::string() : S.substr(0, Eq);
}

std::string TStrings::ValueFromIndex(int Index) const {
  const std::string& S = Strings(Index);
  const std::size_t Eq = S.find('=');
  // Only the first '=' divides: "a=b=c" has the name "a" and the value "b=c".
  return Eq == std::string::npos ? std::string() : S.substr(Eq + 1);
}

std::string TStrings::Values(std::string_view Name) const {
  const int I = IndexOfName(Name);
  // An entry with an empty value and a missing entry both give empty text; IndexOfName tells them
  // apart.
  return I < 0 ? std::string() : ValueFromIndex(I);
}

void TStrings::AddStrings(const TStrings& Source) {
  // The count is taken first: a list added to itself adds each entry once.
  const int Count = Source.Count();
  for (int I = 0; I < Count; ++I) Add(Source.Strings(I));
}

void TStrings::Assign(const TStrings& Source) {
  // Compares addresses, not contents: another list with equal entries is still copied.
  if (&Source == this) return;  // clearing first would lose the entries to be copied
  Clear();
  AddStrings(Source);
}

// Each round of the loop takes one item, then the blanks and at most one comma after it. The text
// a b,"c,d", gives four entries: a, then b, then c,d and an empty one. Text is read after Clear,
// so it must not point into this list's own entries.
void TStrings::SetCommaText(std::string_view Text) {
  Clear();
  std::size_t P = 0;
  const std::size_t End = Text.size();
  auto SkipBlanks = [&] {
    while (P < End && IsBlank(Text[P])) ++P;
  };
  SkipBlanks();
  while (P < End) {
    std::string Item;
    if (Text[P] == '"') {
      // Runs to the next quote that is not doubled, or to the end of the text.
      for (++P; P < End; ++P) {
        if (Text[P] != '"') {
          Item += Text[P];
        } else if (P + 1 < End && Text[P + 1] == '"') {
          Item += '"';
          ++P;
        } else {
          ++P;
          break;
        }
      }
    } else {
      // At a comma the item is empty but still added: "a,,b" gives "a", "" and "b".
      const std::size_t From = P;
      while (P < End && !IsBlank(Text[P]) && Text[P] != ',') ++P;
      Item = Text.substr(From, P - From);
    }
    Add(Item);
    SkipBlanks();
    if (P < End && Text[P] == ',') {
      // The loop stops at the end of the text, so the empty item after a final comma has to be
      // added here. "a," gives two entries.
      if (P + 1 == End) Add({});
      ++P;
      SkipBlanks();
    }
  }
}

// --- TStringList --------------------------------------------------------

TStringList::TEntry TStringList::MakeEntry(std::string_view S, bool Keyed) {
  // HasName is settled once here, so later look-ups can pass over entries without '=' without
  // searching their text.
  TEntry Entry{std::string(S), {}, {}, S.find('=') != std::string_view::npos, {}, {}, 0};
  if (Keyed) MakeKeys(Entry);
  return Entry;
}

void TStringList::MakeKeys(TEntry& Entry) {
  const std::string_view S = Entry.Text;
  Entry.Key = CollationSortKey(NarrowToWide(S));
  // HasName guarantees that the '=' is found; without it substr would take the whole text as the
  // name.
  if (Entry.HasName) Entry.NameKey = CollationSortKey(NarrowToWide(S.substr(0, S.find('='))));
}

void TStringList::AddStrings(const TStrings& Source) {
  // Holding back is allowed only where sorting later gives the same list: duplicates are dropped
  // anyway, and no entries already in order are waiting to be searched. A list added to itself
  // takes the one-by-one way, since this loop would read the source while growing it.
  if (!FSorted || FDuplicates != TDuplicates::dupIgnore || &Source == this || (FOrdered && !FEntries.empty())) {
    TStrings::AddStrings(Source);
    return;
  }
  // Held as they come; Order() places them and drops the duplicates.
  const int Count = Source.Count();
  FEntries.reserve(FEntries.size() + static_cast<std::size_t>(Count));
  for (int I = 0; I < Count; ++I) {
    // Left unkeyed, as Order makes the keys; if EntryOfName can answer by itself, they are never
    // needed.
    TEntry Entry = MakeEntry(Source.Strings(I), false);
    Entry.Wide = NarrowToWide(Entry.Text);
    if (Entry.HasName) {
      Entry.WideName = NarrowToWide(std::string_view(Entry.Text).substr(0, Entry.Text.find('=')));
      // A name of two UTF-16 units, such as a surrogate pair, keeps Ideograph at 0 and so sends
      // EntryOfName to the collator.
      if (Entry.WideName.size() == 1 && IsUnifiedIdeograph(Entry.WideName[0])) Entry.Ideograph = Entry.WideName[0];
    }
    FEntries.push_back(std::move(Entry));
  }
  // An empty source copied into an empty list leaves nothing to order. Otherwise the list is now
  // unordered, even after a single entry, because that entry has no key yet.
  FOrdered = FEntries.empty();
}

// Const because reading calls need it, yet it moves and drops entries: indexes, references and
// pointers into an unordered list do not outlive it.
void TStringList::Order() const {
  if (FOrdered) return;
  for (TEntry& Entry : FEntries) {
    Entry.Key = CollationSortKey(Entry.Wide);
    if (Entry.HasName) Entry.NameKey = CollationSortKey(Entry.WideName);
    Entry.Wide = {};
    Entry.WideName = {};
    // The decoded forms serve only until the keys exist; EntryOfName consults Ideograph only while
    // FOrdered is false.
    Entry.Ideograph = 0;
  }
  // Stable, so of equal entries the first to come in leads, and only it stays:
  // adding them one by one would have kept just that one.
  std::stable_sort(FEntries.begin(), FEntries.end(), [](const TEntry& A, const TEntry& B) { return A.Key < B.Key; });
  // Sorting has put equal keys side by side, which unique depends on, as it compares neighbours
  // only.
  FEntries.erase(
      std::unique(FEntries.begin(), FEntries.end(), [](const TEntry& A, const TEntry& B) { return A.Key == B.Key; }),
      FEntries.end());
  FOrdered = true;
}

int TStringList::Count() const {
  // Duplicates drop out only here, so the size before it could be too high: held "a=1", "A=1" and
  // "b=2" count as 2.
  Order();
  return static_cast<int>(FEntries.size());
}

std::size_t TStringList::Checked(int Index) const {
  // Count orders the list first, so the index is checked against, and then used on, the final
  // positions.
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("list index out of bounds (" + std::to_string(Index) + ")");
  return static_cast<std::size_t>(Index);
}

// The reference points into the list itself; copy the text before changing the list.
const std::string& TStringList::Strings(int Index) const { return FEntries[Checked(Index)].Text; }

void TStringList::Delete(int Index) { FEntries.erase(FEntries.begin() + static_cast<std::ptrdiff_t>(Checked(Index))); }

// Depends on the entries' keys, which only a sorted list is sure to have. With "a" and "c" held,
// looking for "b" returns false and sets Index to 1.
bool TStringList::Find(std::string_view S, int& Index) const {
  Order();
  const std::string Key = CollationSortKey(NarrowToWide(S));
  const auto At = std::lower_bound(FEntries.begin(), FEntries.end(), Key,
                                   [](const TEntry& E, const std::string& K) { return E.Key < K; });
  Index = static_cast<int>(At - FEntries.begin());
  return At != FEntries.end() && At->Key == Key;
}

int TStringList::Add(std::string_view S) {
  if (!FSorted) {
    // MakeEntry copies S before the vector can grow, so S may be a text of this same list, as
    // happens when a list is added to itself.
    FEntries.push_back(MakeEntry(S, false));
    return Count() - 1;
  }
  // The binary search below needs entries that are keyed and in order, which copied-in ones may
  // not be yet.
  Order();
  TEntry Entry = MakeEntry(S, true);
  const auto At = std::lower_bound(FEntries.begin(), FEntries.end(), Entry.Key,
                                   [](const TEntry& E, const std::string& K) { return E.Key < K; });
  // lower_bound stops at the first entry not less than the new one, so an equal entry can only be
  // here. Under dupAccept the code falls through and inserts in front of it.
  if (At != FEntries.end() && At->Key == Entry.Key) {
    if (FDuplicates == TDuplicates::dupIgnore) return static_cast<int>(At - FEntries.begin());
    if (FDuplicates == TDuplicates::dupError) throw std::invalid_argument("string list does not allow duplicates");
  }
  // Inserted first, then measured: the insertion may move the entries.
  const auto Placed = FEntries.insert(At, std::move(Entry));
  return static_cast<int>(Placed - FEntries.begin());
}

int TStringList::IndexOf(std::string_view S) const {
  if (FSorted) {
    int Index = -1;
    return Find(S, Index) ? Index : -1;
  }
  // An unsorted list keeps no keys: each entry is compared through the collator.
  const std::u16string Wide = NarrowToWide(S);
  for (std::size_t I = 0; I < FEntries.size(); ++I)
    if (CollationCompare(NarrowToWide(FEntries[I].Text), Wide) == 0) return static_cast<int>(I);
  return -1;
}

int TStringList::IndexOfName(std::string_view Name) const {
  // The decoded text is a temporary that lives until the call returns, long enough for the view
  // passed on.
  return IndexOfName(std::u16string_view(NarrowToWide(Name)));
}

int TStringList::IndexOfName(std::u16string_view Name) const {
  Order();
  // Spares an empty list the cost of a key or a comparison.
  if (FEntries.empty()) return -1;
  if (!FSorted) {
    for (std::size_t I = 0; I < FEntries.size(); ++I) {
      const std::string& Text = FEntries[I].Text;
      if (FEntries[I].HasName &&
          CollationCompare(NarrowToWide(std::string_view(Text).substr(0, Text.find('='))), Name) == 0)
        return static_cast<int>(I);
    }
    return -1;
  }
  // The view stays good through the loop because nothing in it calls LookupKey again.
  const std::string_view Key = LookupKey(Name);
  // The scan is linear because the entries are sorted by their whole text, not by name. The first
  // match wins, as in an unsorted list.
  for (std::size_t I = 0; I < FEntries.size(); ++I)
    if (FEntries[I].HasName && FEntries[I].NameKey == Key) return static_cast<int>(I);
  return -1;
}

// The pointer leads into the list and may come from entries not yet in order. Any later call that
// orders or changes the list can move that text, so use it at once.
const std::string* TStringList::EntryOfName(std::u16string_view Name) const {
  if (!FOrdered && Name.size() == 1 && IsUnifiedIdeograph(Name[0])) {
    // Undecided on a name of another kind or none (only the collator can
    // tell), and on a second entry of that name (the order decides which).
    const TEntry* Found = nullptr;
    bool Decided = true;
    for (const TEntry& Entry : FEntries) {
      const bool Same = Entry.Ideograph == Name[0];
      // One entry without an ideograph name, or a second match, ends the shortcut for this
      // look-up. Held 壹=一 and 时=点, asking for 时 passes both and returns the second; a further
      // entry named "ab" would send the question to IndexOfName.
      Decided = Entry.Ideograph != 0 && !(Same && Found != nullptr);
      if (!Decided) break;
      if (Same) Found = &Entry;
    }
    if (Decided) return Found ? &Found->Text : nullptr;
  }
  const int Index = IndexOfName(Name);
  // Needs no bounds check: IndexOfName has ordered the list, and its index is a position in that
  // order.
  return Index < 0 ? nullptr : &FEntries[static_cast<std::size_t>(Index)].Text;
}

void TStringList::SetDuplicates(TDuplicates Value) {
  if (Value != FDuplicates) Order();  // held entries go by the rule they came under
  // The rule governs later additions only: equal entries let in under dupAccept stay when it
  // changes to dupIgnore.
  FDuplicates = Value;
}

void TStringList::SetSorted(bool Value) {
  if (!Value) Order();  // held entries take their places before the list stops sorting
  if (Value && !FSorted) {
    // Entries added while the list was unsorted have no keys, so all are keyed before the sort
    // compares them.
    for (TEntry& Entry : FEntries) MakeKeys(Entry);
    std::stable_sort(FEntries.begin(), FEntries.end(), [](const TEntry& A, const TEntry& B) { return A.Key < B.Key; });
  }
  FSorted = Value;
}

// --- Form text ----------------------------------------------------------

namespace {

/// 'text' with '' for a quote and #n for a control byte: 'a'#10'b'.
void AppendQuoted(std::string& Out, std::string_view Text) {
  // Without this an empty text would write nothing at all, and the reader would find no value
  // after the '='.
  if (Text.empty()) {
    Out += "''";
    return;
  }
  bool Open = false;
  for (const char C : Text) {
    const auto B = static_cast<unsigned char>(C);
    if (B < 32 || B == 127) {
      if (Open) Out += '\'';
      Open = false;
      Out += '#';
      Out += std::to_string(B);
      continue;
    }
    // Reopening the quote also keeps a digit out of the code before it: byte 10 followed by the
    // digit 5 is written as #10'5'.
    if (!Open) Out += '\'';
    Open = true;
    Out += C;
    if (C == '\'') Out += '\'';
  }
  if (Open) Out += '\'';
}

/// The tokens of form text.
class TFormLexer {
 public:
  enum class TToken { End, Ident, Number, String, Symbol };

  // Reads the first token at once, so there is a current token from the start and callers look
  // before they call Next.
  explicit TFormLexer(std::string_view Text) : FText(Text) { Next(); }

  TToken Token() const { return FToken; }
  const std::string& Text() const { return FValue; }
  int Line() const { return FTokenLine; }
  bool Is(TToken Kind, std::string_view Value) const { return FToken == Kind && SameIdent(FValue, Value); }
  // The kind is tested too, so a quoted text holding just "(" is not taken for the symbol.
  bool IsSymbol(char C) const { return FToken == TToken::Symbol && FValue.size() == 1 && FValue[0] == C; }

  /// Refuses the text at the current token's line, or at AtLine.
  [[noreturn]] void Fail(const std::string& What, int AtLine = 0) const {
    throw EReadError("form text, line " + std::to_string(AtLine > 0 ? AtLine : FTokenLine) + ": " + What);
  }
  // Tests the current token and then steps past it, so a caller that wants its text or line must
  // take them before this call.
  void Expect(TToken Kind, const char* What) {
    if (FToken != Kind) Fail(std::string("expected ") + What);
    Next();
  }
  void ExpectSymbol(char C) {
    if (!IsSymbol(C)) Fail(std::string("expected '") + C + "'");
    Next();
  }

  void Next() {
    while (FPos < FText.size() && IsBlank(FText[FPos])) {
      if (FText[FPos] == '\n') ++FLine;
      ++FPos;
    }
    // Taken after the blanks, so a message names the line where the token starts, not the one
    // where the previous token ended.
    FTokenLine = FLine;
    FValue.clear();
    if (FPos >= FText.size()) {
      FToken = TToken::End;
      return;
    }
    const char C = FText[FPos];
    if (IsIdentStart(C)) {  // dotted: Alias.Strings
      while (FPos < FText.size() && (IsIdentChar(FText[FPos]) || FText[FPos] == '.')) FValue += FText[FPos++];
      FToken = TToken::Ident;
    } else if (C == '-' || (C >= '0' && C <= '9')) {
      // Gathers the characters only: "1.2.3" is one Number token here, and whether it is an amount
      // is decided when ReadCurrency converts it.
      FValue += FText[FPos++];
      while (FPos < FText.size() && ((FText[FPos] >= '0' && FText[FPos] <= '9') || FText[FPos] == '.'))
        FValue += FText[FPos++];
      FToken = TToken::Number;
    } else if (C == '\'' || C == '#') {
      ReadString();
      FToken = TToken::String;
    } else {
      // Any other byte becomes a symbol of its own, so each call moves forward and unexpected
      // input is refused by the parser.
      FValue = C;
      ++FPos;
      FToken = TToken::Symbol;
    }
  }

 private:
  // Joins adjoining quoted runs and #n codes into one text: 'a'#10'b' yields a, a line feed and b.
  // A blank ends the text, which is what separates the items of a list.
  void ReadString() {
    while (FPos < FText.size() && (FText[FPos] == '\'' || FText[FPos] == '#')) {
      if (FText[FPos] == '#') {
        unsigned Code = 0;
        std::size_t Digits = 0;
        for (++FPos; FPos < FText.size() && FText[FPos] >= '0' && FText[FPos] <= '9' && Digits < 4; ++FPos, ++Digits)
          Code = Code * 10 + static_cast<unsigned>(FText[FPos] - '0');
        // Only ASCII codes: above it a number would mean another byte in each encoding.
        if (Digits == 0 || Code > 127) Fail("bad character code in a text");
        FValue += static_cast<char>(Code);
        continue;
      }
      for (++FPos;; ++FPos) {
        // A quoted run has to close on its own line, so no line feed is passed over here and FLine
        // stays right; a line feed inside a text is written #10.
        if (FPos >= FText.size() || FText[FPos] == '\n') Fail("unterminated text");
        if (FText[FPos] == '\'') {
          if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
            FValue += '\'';
            ++FPos;
            continue;
          }
          ++FPos;
          break;
        }
        FValue += FText[FPos];
      }
    }
  }

  // Only a view: the text has to outlive the lexer.
  std::string_view FText;
  std::size_t FPos = 0;
  int FLine = 1;
  int FTokenLine = 1;
  TToken FToken = TToken::End;
  std::string FValue;
};

void AppendProperty(std::string& Out, std::string_view Name) {
  Out += "  ";
  Out += Name;
  Out += " = ";
}

}  // namespace

void TWriter::WriteBoolean(std::string_view Name, bool Value) {
  AppendProperty(FText, Name);
  FText += Value ? "True\n" : "False\n";
}

void TWriter::WriteCurrency(std::string_view Name, Currency Value) {
  const std::int64_t C = Value.Scaled();
  // Negated as unsigned because the lowest 64-bit value has no positive counterpart. M is then the
  // size of the amount in ten-thousandths.
  const std::uint64_t M = C < 0 ? 0 - static_cast<std::uint64_t>(C) : static_cast<std::uint64_t>(C);
  std::string Text = (C < 0 ? "-" : "") + std::to_string(M / 10000);
  // Adding 10000 and cutting the leading 1 keeps the zeros in front. For 12345600 the remainder
  // 5600 becomes "15600", then "5600", and trimmed "56", giving 1234.56; for -1 it is "0001",
  // giving -0.0001.
  std::string Fraction = std::to_string(10000 + M % 10000).substr(1);
  while (!Fraction.empty() && Fraction.back() == '0') Fraction.pop_back();
  if (!Fraction.empty()) Text += "." + Fraction;
  AppendProperty(FText, Name);
  FText += Text + "\n";
}

void TWriter::WriteString(std::string_view Name, std::string_view Value) {
  AppendProperty(FText, Name);
  AppendQuoted(FText, Value);
  FText += '\n';
}

void TWriter::WriteStrings(std::string_view Name, const TStrings& Value, bool WriteEmpty) {
  if (Value.Count() == 0 && !WriteEmpty) return;
  AppendProperty(FText, std::string(Name) + ".Strings");
  FText += "(";
  for (int I = 0; I < Value.Count(); ++I) {
    // The line break comes before each item, so the closing bracket lands right after the last one
    // and an empty list comes out as "()".
    FText += "\n    ";
    AppendQuoted(FText, Value.Strings(I));
  }
  FText += ")\n";
}

void TReader::Fail(const char* Expected) const {
  throw EReadError("form text, line " + std::to_string(FValue.Line) + ": expected " + Expected);
}

bool TReader::ReadBoolean() const {
  // The kind has to be Ident, so a quoted 'True' is refused.
  if (FValue.Kind == TKind::Ident && SameIdent(FValue.Text, "True")) return true;
  if (FValue.Kind == TKind::Ident && SameIdent(FValue.Text, "False")) return false;
  Fail("True or False");
}

Currency TReader::ReadCurrency() const {
  // [-]digits[.up to four digits], exactly, within the Currency range: the
  // figures every reader of amounts takes.
  if (FValue.Kind != TKind::Number) Fail("an amount");
  Currency Value;
  if (const auto Error = TextToCurrency(FValue.Text, Value)) {
    // The first two faults get messages of their own; any other falls through to the general one.
    if (Error->Fault == TCurrencyTextFault::OutOfRange) Fail("an amount within the Currency range");
    if (Error->Fault == TCurrencyTextFault::TooManyDecimals) Fail("an amount with at most four decimals");
    Fail("an amount");
  }
  return Value;
}

std::string TReader::ReadString() const {
  if (FValue.Kind != TKind::String) Fail("a text");
  return FValue.Text;
}

void TReader::ReadStrings(TStrings& Into) const {
  if (FValue.Kind != TKind::List) Fail("a list of texts");
  // The kind is checked before this, so a value that is no list leaves Into untouched. The items
  // then go in under Into's own rule, and a sorted list may reorder them or drop duplicates.
  Into.Clear();
  for (const std::string& Item : FValue.Items) Into.Add(Item);
}

std::string WriteComponentText(const TComponent& Component) {
  TWriter Writer;
  Writer.FText = "object ";
  // An unnamed component is written as "object TClass", without the colon; the reader accepts that
  // form too.
  if (!Component.Name().empty()) Writer.FText += Component.Name() + ": ";
  Writer.FText += std::string(Component.ClassName()) + "\n";
  Component.WriteProperties(Writer);
  Writer.FText += "end\n";
  return Writer.FText;
}

// Properties take effect one by one as they are read, so an error further down leaves the name and
// the earlier properties already set.
void ReadComponentText(std::string_view Text, TComponent& Component) {
  using TToken = TFormLexer::TToken;
  TFormLexer Lex(Text);
  if (!Lex.Is(TToken::Ident, "object")) Lex.Fail("expected 'object'");
  Lex.Next();
  // The first identifier is held as the class until a colon shows that it was the name.
  std::string Name, Class = Lex.Text();
  int ClassLine = Lex.Line();
  Lex.Expect(TToken::Ident, "a class name");
  if (Lex.IsSymbol(':')) {
    Lex.Next();
    Name = Class;
    Class = Lex.Text();
    ClassLine = Lex.Line();
    Lex.Expect(TToken::Ident, "a class name");
  }
  // Checked before SetName, so a text for another class changes nothing in Component. The saved
  // line is needed because the lexer has already moved past the class name.
  if (!SameIdent(Class, Component.ClassName()))
    Lex.Fail("the text is for a " + Class + ", not a " + std::string(Component.ClassName()), ClassLine);
  Component.SetName(Name);

  // A text that stops early does not loop forever: the End token is no identifier, so the Expect
  // below refuses it.
  while (!Lex.Is(TToken::Ident, "end")) {
    const std::string Property = Lex.Text();
    Lex.Expect(TToken::Ident, "a property name or 'end'");
    Lex.ExpectSymbol('=');
    // Starts out as an identifier value and is changed below for the other kinds. It copies the
    // token's text, since the lexer reuses its buffer for the next one.
    TReader::TValue Value{TReader::TKind::Ident, Lex.Line(), Lex.Text(), {}};
    if (Lex.Token() == TToken::Number) {
      Value.Kind = TReader::TKind::Number;
    } else if (Lex.Token() == TToken::String) {
      Value.Kind = TReader::TKind::String;
    } else if (Lex.IsSymbol('(')) {
      Value.Kind = TReader::TKind::List;
      // Items follow one another with no comma between them; the first token that is not a text
      // ends the list and has to be the closing bracket.
      for (Lex.Next(); Lex.Token() == TToken::String; Lex.Next()) Value.Items.push_back(Lex.Text());
      if (!Lex.IsSymbol(')')) Lex.Fail("expected a text or ')'");
    } else if (Lex.Token() != TToken::Ident) {
      Lex.Fail("expected a value");
    }
    Lex.Next();
    // The reader only refers to Value, so ReadProperty must not keep it beyond the call.
    TReader Reader(Value);
    if (!Component.ReadProperty(Property, Reader))
      throw EReadError("form text, line " + std::to_string(Value.Line) + ": " + std::string(Component.ClassName()) +
                       " has no stored property " + Property);
  }
  Lex.Next();
  // Only blanks may follow the closing 'end', so a second object in the same text is refused,
  // though the first has been read into Component by then.
  if (Lex.Token() != TToken::End) Lex.Fail("expected the end of the text after 'end'");
}
