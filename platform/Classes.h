#pragma once
// Our stand-in for the old toolkit's non-visual classes that the converter
// builds on: TComponent (an owner that destroys what it owns, a name, stored
// properties written as form text) and the string lists TStrings /
// TStringList with their name=value entries and comma text.
//
// Entries are narrow text in the calling thread's locale encoding
// (TextEncoding.h). Texts compare in the user's locale collation with case
// ignored (Collation.h): "a=1" equals "A=1", distinct Chinese characters differ.

#include "SysTypes.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TWriter;
class TReader;

/// The base of components: an optional owner, which destroys the components it
/// owns when it is destroyed itself, and a name. Components are not copied.
class TComponent {
 public:
  /// Owner, when given, takes ownership: it destroys this component with itself.
  explicit TComponent(TComponent* Owner = nullptr);
  /// Destroys the owned components (the last first), then leaves the owner.
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  /// The owned component at Index; std::out_of_range outside 0 .. ComponentCount() - 1.
  TComponent* Components(int Index) const;
  /// The owned component of that name (case ignored), or nullptr.
  TComponent* FindComponent(std::string_view Name) const;

  const std::string& Name() const { return FName; }
  /// Empty, or an identifier (a letter or '_', then letters, digits, '_') that no
  /// other component of the same owner bears (case ignored); std::invalid_argument otherwise.
  void SetName(std::string_view Value);

  /// The class name that form text records ("TComponent").
  virtual std::string_view ClassName() const;
  /// Writes the stored properties, in the order they are read back. None here.
  virtual void WriteProperties(TWriter& Writer) const;
  /// Reads the stored property Name from Reader; false when there is no such property.
  virtual bool ReadProperty(std::string_view Name, TReader& Reader);

 private:
  TComponent* FOwner;
  std::string FName;
  std::vector<TComponent*> FComponents;
};

/// A list of texts. An entry "name=value" has the name before its first '=' and
/// the value after it; an entry without '=' has no name and is never found by name.
class TStrings {
 public:
  TStrings() = default;
  virtual ~TStrings() = default;
  TStrings(const TStrings&) = delete;
  TStrings& operator=(const TStrings&) = delete;

  virtual int Count() const = 0;
  /// The entry at Index; std::out_of_range outside 0 .. Count() - 1.
  virtual const std::string& Strings(int Index) const = 0;
  /// Adds S (at the end, or at its place in a sorted list) and returns its index.
  virtual int Add(std::string_view S) = 0;
  /// Deletes the entry at Index; std::out_of_range outside 0 .. Count() - 1.
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;

  /// The index of the first entry equal to S, or -1.
  virtual int IndexOf(std::string_view S) const = 0;
  /// Looks at the entries from the first to the last and returns the index of
  /// the first whose name equals Name, or -1.
  virtual int IndexOfName(std::string_view Name) const = 0;
  /// The same, with Name in UTF-16.
  virtual int IndexOfName(std::u16string_view Name) const = 0;
  /// The name of the entry at Index: empty when it has no '='.
  std::string Names(int Index) const;
  /// The value of the entry at Index: the text after its first '=', empty when it has none.
  std::string ValueFromIndex(int Index) const;
  /// The value of the first entry named Name, or empty text when there is none.
  std::string Values(std::string_view Name) const;

  /// Adds each entry of Source, in Source's order, under this list's adding rule.
  virtual void AddStrings(const TStrings& Source);
  /// Clears this list, then adds each entry of Source; assigning a list to itself changes nothing.
  void Assign(const TStrings& Source);
  /// Clears the list and fills it from comma text: items part at commas and
  /// blanks (codes 1 to 32); an item in double quotes keeps its commas and blanks,
  /// and "" inside it is one double quote; a quote that is never closed takes the
  /// rest of the text. A comma at the very end adds one last, empty item.
  void SetCommaText(std::string_view Text);
};

/// How a sorted TStringList treats an entry equal to one it holds.
enum class TDuplicates { dupIgnore, dupAccept, dupError };

/// A TStrings that holds its entries, optionally sorted. Unsorted (the
/// default), Add appends. Sorted, Add finds the place by binary search; an
/// entry equal to one already there is not added under dupIgnore (the default;
/// the existing entry's index is returned), is inserted before it under
/// dupAccept, and is refused with std::invalid_argument under dupError.
/// A sorted list keeps the collation's sort keys with its entries, so its
/// comparisons cost no call into the collator. An entry added on its own is
/// keyed and placed as it comes in. Entries copied in (AddStrings, Assign) into
/// an empty or still unordered sorted list that ignores duplicates are only
/// held, and put in order, with their duplicates dropped, when an order is
/// first needed: by any call that counts, reads by position, finds or adds,
/// with the same result as adding them one by one. Until then EntryOfName
/// answers a name of one unified ideograph from the entries as they came, when
/// every entry is named by one such ideograph: the collation tells every two
/// of them apart, so equal means the same character and the collator is not
/// asked at all. Being put in order changes the list, so an unordered list is
/// not to be read from two threads at once.
/// An unsorted list makes no keys: filling one asks nothing of the collator,
/// and its look-ups (IndexOf, IndexOfName) compare entry by entry through it,
/// with the same answers as the keys would give.
class TStringList final : public TStrings {
 public:
  TStringList() = default;

  int Count() const override;
  /// True when the list holds no entry (it need not be in order to tell).
  bool Empty() const { return FEntries.empty(); }
  const std::string& Strings(int Index) const override;
  int Add(std::string_view S) override;
  void Delete(int Index) override;
  void Clear() override {
    FEntries.clear();
    FOrdered = true;
  }
  int IndexOf(std::string_view S) const override;
  int IndexOfName(std::string_view Name) const override;
  int IndexOfName(std::u16string_view Name) const override;
  /// The entry IndexOfName finds for Name, or null when there is none.
  const std::string* EntryOfName(std::u16string_view Name) const;
  void AddStrings(const TStrings& Source) override;

  bool Sorted() const { return FSorted; }
  /// Switched on, the entries are sorted at once (equal entries stay, in their order).
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value);
  /// Binary search of a sorted list: true when an entry equal to S is there.
  /// Index is then its position, otherwise the position S would take.
  bool Find(std::string_view S, int& Index) const;

 private:
  struct TEntry {
    std::string Text;
    std::string Key;      // sort key of the whole text, in a sorted list
    std::string NameKey;  // sort key of the name, in a sorted list when HasName
    bool HasName;
    // While the list is unordered: the text and its name decoded as they came
    // in, and the name when it is one unified ideograph (else 0).
    std::u16string Wide, WideName;
    char32_t Ideograph = 0;
  };
  static TEntry MakeEntry(std::string_view S, bool Keyed);
  static void MakeKeys(TEntry& Entry);
  std::size_t Checked(int Index) const;
  /// Puts copied-in entries in order: keys them, sorts them and drops each
  /// entry equal to one that came in before it.
  void Order() const;

  // Mutable: a list copied into is put in order by the first call that needs it.
  mutable std::vector<TEntry> FEntries;
  mutable bool FOrdered = true;
  bool FSorted = false;
  TDuplicates FDuplicates = TDuplicates::dupIgnore;
};

/// Writes stored properties as the lines of a text form file:
///   CurrencyValue = 1234.56
///   DefaultAlias = True
///   Alias.Strings = (
///     '壹=一'
///     '时=点')
/// Texts go in single quotes ('' is one quote); control bytes as #n (#10).
class TWriter {
 public:
  void WriteBoolean(std::string_view Name, bool Value);
  /// Exactly, with up to four decimals: 1234.56, -0.0001, 0.
  void WriteCurrency(std::string_view Name, Currency Value);
  void WriteString(std::string_view Name, std::string_view Value);
  /// "Name.Strings = (...)". An empty list writes nothing, as a list not read
  /// stays empty, unless WriteEmpty asks for "Name.Strings = ()".
  void WriteStrings(std::string_view Name, const TStrings& Value, bool WriteEmpty = false);

 private:
  friend std::string WriteComponentText(const TComponent& Component);
  std::string FText;
};

/// The value of one stored property while a component reads it (ReadProperty).
/// Each Read* throws EReadError when the value is not of that kind.
class TReader {
 public:
  bool ReadBoolean() const;
  Currency ReadCurrency() const;
  std::string ReadString() const;
  /// Clears Into, then adds the list's texts in their order.
  void ReadStrings(TStrings& Into) const;

 private:
  friend void ReadComponentText(std::string_view Text, TComponent& Component);
  enum class TKind { Ident, Number, String, List };
  struct TValue {
    TKind Kind;
    int Line;
    std::string Text;                // the identifier, number or text
    std::vector<std::string> Items;  // the texts of a list
  };
  explicit TReader(const TValue& Value) : FValue(Value) {}
  [[noreturn]] void Fail(const char* Expected) const;
  const TValue& FValue;
};

/// Form text that cannot be read: the message names the line.
class EReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Component as form text: "object Name: TClass", its stored properties, "end".
/// Owned components are not written.
std::string WriteComponentText(const TComponent& Component);
/// Reads form text into Component: its name and each stored property, in the
/// order written. EReadError when the text is malformed, is for another class or
/// names a property the component does not have.
void ReadComponentText(std::string_view Text, TComponent& Component);
