/*
 * Reads and writes the check-box list, list box, menu and popup menu definitions, and settles what
 * they copy and inherit. ReadListAttribute tries the keywords of the definition's class and passes
 * the rest to the control reader. Check boxes and list items refer to child definitions by name,
 * so those children must already exist when the attribute is read. For the same reason the names
 * are written after the base body, and they stay with their own definition when values are copied
 * or inherited.
 */
#include "ui/frames/definitions/list_definitions.h"

#include <algorithm>

#include "base/hash_table.h"
#include "ui/frames/definitions/definition_scanner.h"
#include "ui/frames/definitions/definition_writer.h"
#include "ui/frames/definitions/token_reader.h"

namespace tessera {
namespace {

namespace names = definition_names;

constexpr int kTokListItem = 407;
constexpr int kTokItemHeight = 410;
constexpr int kTokListOptions = 411;
constexpr int kTokItemGap = 412;
constexpr int kTokListScrollBar = 413;
constexpr int kTokMenuItemHeight = 416;
constexpr int kTokMenuColour = 417;
constexpr int kTokMenuBorder = 418;
constexpr int kTokMenuInset = 419;
constexpr int kTokMenuItem = 420;
constexpr int kTokPopupTextButton = 428;
constexpr int kTokPopupButton = 429;
constexpr int kTokPopupMenu = 430;
constexpr int kTokButtonOffset = 431;
constexpr int kTokCheckBoxItem = 436;
// Longer list item names are cut to this many bytes, not refused.
constexpr std::size_t kItemNameLimit = 63;
constexpr std::size_t kMenuTextLimit = 127;
constexpr int kCheckBoxType = 9;
constexpr int kColouredTextType = 15;

// Searches the direct children only, without regard to case, and returns the first match or null.
// The definition keeps ownership of the child.
const DefinitionBase* ChildNamed(const DefinitionBase& definition, const std::string& name) {
    for (const auto& child : definition.Children()) {
        if (hash_keys::TextEqualNoCase(child->Name().c_str(), name.c_str())) return child.get();
    }
    return nullptr;
}

bool Holds(const std::vector<std::string>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& entry) { return hash_keys::TextEqualNoCase(entry.c_str(), name.c_str()); });
}

// The child must come before the attribute that names it.
bool ReadCheckBoxItem(TokenReader& reader, CheckBoxListDefinition& list) {
    std::string name;
    if (!reader.ExpectString(name) || !reader.ExpectChar(',')) return false;
    // An empty name is a valid attribute that adds nothing.
    if (name.empty()) return true;
    const DefinitionBase* const child = ChildNamed(list, name);
    if (child == nullptr) {
        reader.Report("check box \"%s\" is not a child of \"%s\"", name.c_str(), list.Name().c_str());
        return false;
    }
    // Tests the class bit, here 1 << 9 or 0x200, not the type index, so a child of another type
    // that carries the bit is accepted too.
    if ((child->ClassFlags() & (1u << kCheckBoxType)) == 0) {
        reader.Report("\"%s\" is not a check box", name.c_str());
        return false;
    }
    // A repeated name is dropped without a report and still counts as read; names differing only
    // in case are the same.
    if (!Holds(list.checkBoxes, name)) list.checkBoxes.push_back(name);
    return true;
}

// A bad item is reported and skipped; the rest of the definition is still read.
bool ReadListItem(TokenReader& reader, ListBoxDefinition& list) {
    std::string kindName;
    if (!reader.ExpectString(kindName)) return false;
    const names::NamedValue* kind = nullptr;
    for (const names::NamedValue& row : names::kListItemKinds) {
        // The loop does not stop at a match, so the last matching row would win if a kind name
        // appeared twice. WriteBody searches the same way.
        if (platform::support::StrCompareNoCase(row.name, kindName.c_str()) == 0) kind = &row;
    }
    if (kind == nullptr) {
        reader.Report("\"%s\" is not a list item kind", kindName.c_str());
        // An unknown kind fails the attribute before the name is read, whereas a bad name further
        // down only costs the item.
        return false;
    }
    std::string name;
    if (!reader.ExpectChar(',') || !reader.ExpectString(name)) return false;
    // The cut comes before the child lookup, so a name of 70 bytes is looked up, reported and
    // stored by its first 63.
    if (name.size() > kItemNameLimit) name.resize(kItemNameLimit);
    // The comma alone decides the return value. It is read before the name is checked, so a
    // rejected item still leaves the reader at the next attribute.
    const bool read = reader.ExpectChar(',');
    const DefinitionBase* const child = name.empty() ? nullptr : ChildNamed(list, name);
    if (name.empty()) {
        reader.Report("a list item of \"%s\" has no name", list.Name().c_str());
    } else if (child == nullptr) {
        // The type index must match exactly here, unlike the class-bit test for check boxes.
        reader.Report("list item \"%s\" is not a child of \"%s\"", name.c_str(), list.Name().c_str());
    } else if (child->TypeIndex() != kColouredTextType) {
        reader.Report("list item \"%s\" is not a coloured text", name.c_str());
    } else if (std::none_of(list.listBox.items.begin(), list.listBox.items.end(), [&](const ListBoxDefinition::Item& item) {
                   return hash_keys::TextEqualNoCase(item.child.c_str(), name.c_str());
               })) {
        // Only a child not yet listed gets here, so the first mention fixes both its place and its
        // kind; a later one with another kind is ignored.
        list.listBox.items.push_back({name, kind->value});
    }
    return read;
}


bool ReadMenuItem(TokenReader& reader, MenuDefinition::Values& menu) {
    std::string text;
    if (!reader.ExpectString(text) || !reader.ExpectChar(',')) return false;
    // ExpectInteger returns a number even when it fails, so ValueOk has to be asked before the
    // value is used.
    const std::int32_t value = reader.ExpectInteger();
    if (!reader.ValueOk() || !reader.ExpectChar(',')) return false;
    // The text is checked only after the whole item has been consumed, so an item without text
    // fails with the reader already past it.
    if (text.empty()) {
        reader.Report("a menu item has no text");
        return false;
    }
    if (text.size() > kMenuTextLimit) text.resize(kMenuTextLimit);
    // Items are kept in reading order and repeated texts are allowed, since nothing here looks an
    // item up by name.
    menu.items.push_back({std::move(text), value});
    return true;
}

void WriteIfGiven(DefinitionWriter& writer, const int keyword, const std::string& text) {
    if (!text.empty()) writer.WriteString(keyword, text.c_str());
}

}  // namespace

// Each class branch returns for its own keywords and lets the others fall through to the control
// reader at the end, which is how the shared control attributes reach all of these classes.
bool ReadListAttribute(const int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable* table) {
    if (auto* const list = dynamic_cast<CheckBoxListDefinition*>(&definition)) {
        if (keyword == kTokCheckBoxItem) return ReadCheckBoxItem(reader, *list);
    }
    if (auto* const list = dynamic_cast<ListBoxDefinition*>(&definition)) {
        auto& values = list->listBox;
        switch (keyword) {
            case kTokListItem: return ReadListItem(reader, *list);
            // The last argument is the flag bit that WriteBody tests for this number; the bits
            // here and there must agree.
            case kTokItemHeight: return ReadFlaggedNumber(reader, values.itemHeight, values.setFlags, 0x2);
            case kTokItemGap: return ReadFlaggedNumber(reader, values.itemGap, values.setFlags, 0x8);
            case kTokListScrollBar: return ReadStringField(reader, values.scrollBarChild, false);
            case kTokListOptions: {
                std::uint32_t bits = 0;
                if (!ReadNameBits(reader, names::kListOptionNames, bits)) return false;
                // The names are gathered in a local first, so a failed or empty list leaves
                // earlier options standing.
                if (bits != 0) values.options = bits;
                return true;
            }
            default: break;
        }
    }
    if (auto* const menu = dynamic_cast<MenuDefinition*>(&definition)) {
        auto& values = menu->menu;
        switch (keyword) {
            case kTokMenuItemHeight: return ReadFlaggedNumber(reader, values.itemHeight, values.setFlags, 0x1);
            // The border raises 0x1 and 0x2 together, the bits of the item height and the colour.
            // After a border alone, all three are written, the height and colour with whatever
            // values they hold.
            case kTokMenuBorder: return ReadFlaggedNumber(reader, values.border, values.setFlags, 0x3);
            case kTokMenuInset: return ReadFlaggedNumber(reader, values.inset, values.setFlags, 0x4);
            case kTokMenuColour:
                if (!ReadDefinitionColour(reader, values.colour)) return false;
                values.setFlags |= 0x2;
                return true;
            case kTokMenuItem: return ReadMenuItem(reader, values);
            default: break;
        }
    }
    if (auto* const popup = dynamic_cast<PopupMenuDefinition*>(&definition)) {
        auto& values = popup->popup;
        switch (keyword) {
            case kTokPopupTextButton: return ReadStringField(reader, values.textButtonChild, false);
            case kTokPopupButton: return ReadStringField(reader, values.buttonChild, false);
            case kTokPopupMenu: return ReadStringField(reader, values.menuChild, false);
            case kTokButtonOffset:
                if (!ReadNumberField(reader, values.buttonOffset)) return false;
                // A separate flag marks the offset as given, so an offset of 0 is still written.
                values.offsetGiven = true;
                return true;
            default: break;
        }
    }
    return ReadControlAttribute(keyword, reader, definition, table);
}

// --- Check-box list. ---

// The named check boxes name this definition's own children: neither copied nor inherited.
void CheckBoxListDefinition::CopyValuesFrom(const CheckBoxListDefinition&) {
    // The base class copy step calls this in place of its whole-block version. Clearing also
    // removes names the target held before the copy.
    checkBoxes.clear();
}
// The empty body is needed: without it the template's version would replace the own names with
// those of the base definition.
void CheckBoxListDefinition::InheritValuesFrom(const CheckBoxListDefinition&) {}

void CheckBoxListDefinition::WriteBody(DefinitionWriter& writer) const {
    // The base body goes first because ReadCheckBoxItem accepts a name only when the child is
    // already there.
    ControlDefinition::WriteBody(writer);
    for (const std::string& name : checkBoxes) writer.WriteString(kTokCheckBoxItem, name.c_str());
}

// --- List box. ---

// The items name this definition's own children: neither copied nor inherited.
void ListBoxDefinition::CopyValuesFrom(const ListBoxDefinition& other) {
    // The whole block is copied and the items are then dropped, so a value added to the block
    // later is copied without a change here.
    listBox = other.listBox;
    listBox.items.clear();
}
void ListBoxDefinition::InheritValuesFrom(const ListBoxDefinition& other) {
    // The own items are moved out before the assignment overwrites them and put back afterwards. A
    // definition with two items that inherits from one with five keeps its two and takes the other
    // values from the base.
    std::vector<Item> items = std::move(listBox.items);
    listBox = other.listBox;
    listBox.items = std::move(items);
}

void ListBoxDefinition::WriteBody(DefinitionWriter& writer) const {
    // Zero options are left out, matching the reader, which ignores an empty list of options.
    if (listBox.options != 0) {
        writer.WriteString(kTokListOptions, NamesOfBits(listBox.options, names::kListOptionNames).c_str());
    }
    if ((listBox.setFlags & 0x2) != 0) writer.WriteFloat(kTokItemHeight, listBox.itemHeight);
    if ((listBox.setFlags & 0x8) != 0) writer.WriteFloat(kTokItemGap, listBox.itemGap);
    WriteIfGiven(writer, kTokListScrollBar, listBox.scrollBarChild);
    ControlDefinition::WriteBody(writer);
    // Items follow the base body, because reading one looks for its child among those already
    // present.
    for (const Item& item : listBox.items) {
        const char* kind = "";
        for (const names::NamedValue& row : names::kListItemKinds) {
            if (row.value == item.kind) kind = row.name;
        }
        // Kind first, then child name, each with a comma: the order ReadListItem expects.
        writer.AppendLine("%s \"%s\", \"%s\",\n", DefinitionScanner::TokenText(kTokListItem), kind, item.child.c_str());
    }
}

// --- Menu. ---

void MenuDefinition::WriteBody(DefinitionWriter& writer) const {
    ControlDefinition::WriteBody(writer);
    // The height and colour come before the border, and each depends on its own bit alone; only
    // the border needs both.
    if ((menu.setFlags & 0x1) != 0) writer.WriteFloat(kTokMenuItemHeight, menu.itemHeight);
    if ((menu.setFlags & 0x2) != 0) WriteDefinitionColour(writer, kTokMenuColour, menu.colour);
    // The border stands for the height and the colour as well: written only with both, so the
    // flags read back as they are.
    if ((menu.setFlags & 0x3) == 0x3) writer.WriteFloat(kTokMenuBorder, menu.border);
    if ((menu.setFlags & 0x4) != 0) writer.WriteFloat(kTokMenuInset, menu.inset);
    for (const Item& item : menu.items) {
        // Text and then value, as ReadMenuItem takes them. The cast makes the value match the %d
        // of the format.
        writer.AppendLine("%s \"%s\", %d,\n", DefinitionScanner::TokenText(kTokMenuItem), item.text.c_str(),
                          static_cast<int>(item.value));
    }
}

// --- Popup menu. ---

void PopupMenuDefinition::WriteBody(DefinitionWriter& writer) const {
    // The popup's parts are plain names that are read without a child lookup, so their place after
    // the base body is not tied to the children.
    ControlDefinition::WriteBody(writer);
    WriteIfGiven(writer, kTokPopupTextButton, popup.textButtonChild);
    WriteIfGiven(writer, kTokPopupButton, popup.buttonChild);
    WriteIfGiven(writer, kTokPopupMenu, popup.menuChild);
    if (popup.offsetGiven) writer.WriteFloat(kTokButtonOffset, popup.buttonOffset);
}

}  // namespace tessera
