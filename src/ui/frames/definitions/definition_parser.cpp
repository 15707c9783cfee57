/*
 * Turns the tokens of a definition into an object owned by a table or by its parent, and fills it
 * from an optional base and then from its attribute block. A fixed list of rows says which keyword
 * belongs to which type and which function reads its value; the rows a type admits are gathered on
 * first use. Nested definitions are rows like the others, so parsing recurses through the same
 * entry point, with the load's name path growing and shrinking by one level each time. Failure
 * travels as false or null, while the texts of problems go to the reader. A separate table keeps
 * the type hash last recorded for each definition name and outlives single parses until it is
 * cleared.
 */
#include "ui/frames/definitions/definition_parser.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "base/hash_table.h"
#include "platform/support/hash.h"
#include "ui/frames/definitions/definition_factory.h"
#include "ui/frames/definitions/definition_scanner.h"
#include "ui/frames/definitions/definition_tables.h"
#include "ui/frames/definitions/definition_tokens.h"
#include "ui/frames/definitions/frame_definition.h"
#include "ui/frames/definitions/frame_definition_classes.h"
#include "ui/frames/definitions/object_definition.h"
#include "ui/frames/definitions/token_reader.h"

namespace tessera {
namespace {

// Longer type names are cut to this many characters before hashing, so two names that agree in
// their first 31 characters select the same type.
constexpr std::size_t kTypeNameLimit = 31;
// Names from this length on cause a notice but are still accepted: 62 characters pass silently, 63
// do not.
constexpr std::size_t kLongNameLength = 63;
// Upper bound on the rows one type can collect. Rows beyond it are dropped without a report, and
// their keywords would then be refused as unknown attributes of that type.
constexpr int kMaxAdmittedRows = 64;

// Reads the attributes that hold plain values of the base class. The result is true only once the
// comma after the attribute has been read, so a missing comma ends the block just as a bad value
// does.
bool ReadBaseAttribute(const int keyword, TokenReader& reader, DefinitionBase& definition, DefinitionTable*) {
    switch (keyword) {
        case kTokId: {
            // The value is checked before it is stored, so a failed read leaves the identifier as
            // it was, perhaps inherited from the base.
            const std::int32_t id = reader.ExpectInteger();
            if (!reader.ValueOk()) return false;
            definition.identifier = id;
            break;
        }
        // A flag has no value of its own: the keyword sets it, and the comma must follow directly.
        case kTokLocalNames: definition.localNames = true; break;
        case kTokInherited: definition.inherited = true; break;
        // Reached only if a row sends a keyword here that has no case above; a new row for this
        // reader needs a case as well.
        default: return false;
    }
    return reader.ExpectChar(',');
}

// The attribute table: type index, keyword, reader, repeatable, required.
constexpr AttributeRow kAttributeRows[] = {
    {0, kTokId, ReadBaseAttribute, false, false},
    {0, kTokLocalNames, ReadBaseAttribute, false, false},
    {0, kTokInherited, ReadBaseAttribute, false, false},
    {0, kTokDefinition, ParseChildDefinitionAttribute, true, false},
    {1, kTokWidth, ReadFrameAttribute, false, false},
    {1, kTokHeight, ReadFrameAttribute, false, false},
    {1, kTokAlpha, ReadFrameAttribute, false, false},
    {1, kTokModel, ReadFrameAttribute, false, false},
    {1, kTokTooltip, ReadFrameAttribute, false, false},
    {1, kTokNextFocus, ReadFrameAttribute, false, false},
    {1, kTokStyle, ReadFrameAttribute, false, false},
    {1, kTokOptions, ReadFrameAttribute, false, false},
    {1, kTokFrameFont, ReadFrameAttribute, false, false},
    {1, kTokDecorateFileNames, ReadFrameAttribute, false, false},
    {1, kTokAllPoints, ReadFrameAttribute, false, false},
    {1, kTokFocusGroup, ReadFrameAttribute, false, false},
    {1, kTokFocusCycle, ReadFrameAttribute, false, false},
    {1, kTokTakeFocus, ReadFrameAttribute, false, false},
    {1, kTokAnchor, ReadFrameAttribute, true, false},
    {1, kTokCamera, ReadFrameAttribute, true, false},
    {1, kTokLights, ReadFrameAttribute, true, false},
    {1, kTokFog, ReadFrameAttribute, true, false},
    {4, 304, ReadControlAttribute, false, false},
    {4, 305, ReadControlAttribute, false, false},
    {4, 306, ReadControlAttribute, false, false},
    {2, 325, ReadControlAttribute, false, false},
    {2, 326, ReadControlAttribute, false, false},
    {2, 327, ReadControlAttribute, false, false},
    {2, 328, ReadControlAttribute, false, false},
    {2, 329, ReadControlAttribute, false, false},
    {2, 330, ReadControlAttribute, false, false},
    {2, 331, ReadControlAttribute, false, false},
    {2, 332, ReadControlAttribute, false, false},
    {2, 333, ReadControlAttribute, false, false},
    {8, 307, ReadControlAttribute, false, false},
    {8, 308, ReadControlAttribute, false, false},
    {9, 321, ReadControlAttribute, false, false},
    {9, 322, ReadControlAttribute, false, false},
    {9, 323, ReadControlAttribute, false, false},
    {25, 320, ReadControlAttribute, false, false},
    {6, 472, ReadTextAttribute, false, false},
    {6, 365, ReadTextAttribute, false, false},
    {6, 380, ReadTextAttribute, false, false},
    {6, 364, ReadTextAttribute, false, false},
    {6, 366, ReadTextAttribute, false, false},
    {6, 367, ReadTextAttribute, false, false},
    {6, 371, ReadTextAttribute, false, false},
    {6, 370, ReadTextAttribute, false, false},
    {6, 372, ReadTextAttribute, false, false},
    {6, 368, ReadTextAttribute, false, false},
    {6, 369, ReadTextAttribute, false, false},
    {6, 379, ReadTextAttribute, false, false},
    {15, 414, ReadTextAttribute, false, false},
    {15, 415, ReadTextAttribute, false, false},
    {5, 423, ReadTextAttribute, false, false},
    {5, 422, ReadTextAttribute, false, false},
    {10, 346, ReadTextAttribute, false, false},
    {10, 344, ReadTextAttribute, false, false},
    {10, 350, ReadTextAttribute, false, false},
    {10, 348, ReadTextAttribute, false, false},
    {10, 347, ReadTextAttribute, false, false},
    {10, 345, ReadTextAttribute, false, false},
    {10, 354, ReadTextAttribute, false, false},
    {10, 351, ReadTextAttribute, false, false},
    {10, 349, ReadTextAttribute, false, false},
    {10, 352, ReadTextAttribute, false, false},
    {10, 353, ReadTextAttribute, false, false},
    {18, 385, ReadImageAttribute, false, false},
    {18, 386, ReadImageAttribute, false, false},
    {18, 387, ReadImageAttribute, false, false},
    {18, 388, ReadImageAttribute, false, false},
    {18, 389, ReadImageAttribute, false, false},
    {18, 390, ReadImageAttribute, false, false},
    {18, 391, ReadImageAttribute, false, false},
    {19, 304, ReadImageAttribute, false, false},
    {7, 289, ReadImageAttribute, false, false},
    {7, 302, ReadImageAttribute, false, false},
    {7, 292, ReadImageAttribute, false, false},
    {7, 296, ReadImageAttribute, false, false},
    {7, 297, ReadImageAttribute, false, false},
    {7, 298, ReadImageAttribute, false, false},
    {7, 299, ReadImageAttribute, false, false},
    {7, 293, ReadImageAttribute, false, false},
    {7, 290, ReadImageAttribute, false, false},
    {7, 300, ReadImageAttribute, false, false},
    {7, 301, ReadImageAttribute, false, false},
    {7, 303, ReadImageAttribute, false, false},
    {7, 294, ReadImageAttribute, false, false},
    {7, 295, ReadImageAttribute, false, false},
    {7, 291, ReadImageAttribute, false, false},
    {17, 465, ReadImageAttribute, false, false},
    {17, 466, ReadImageAttribute, false, false},
    {17, 467, ReadImageAttribute, false, false},
    {20, 339, ReadImageAttribute, false, false},
    {20, 340, ReadImageAttribute, false, false},
    {20, 341, ReadImageAttribute, false, false},
    {11, 451, ReadRangeAttribute, false, false},
    {11, 459, ReadRangeAttribute, false, false},
    {11, 452, ReadRangeAttribute, false, false},
    {11, 453, ReadRangeAttribute, false, false},
    {11, 454, ReadRangeAttribute, false, false},
    {11, 455, ReadRangeAttribute, false, false},
    {11, 456, ReadRangeAttribute, false, false},
    {11, 457, ReadRangeAttribute, false, false},
    {11, 458, ReadRangeAttribute, false, false},
    {13, 432, ReadRangeAttribute, false, false},
    {13, 433, ReadRangeAttribute, false, false},
    {13, 434, ReadRangeAttribute, false, false},
    {13, 435, ReadRangeAttribute, false, false},
    {12, 437, ReadRangeAttribute, false, false},
    {12, 438, ReadRangeAttribute, false, false},
    {23, 316, ReadRangeAttribute, false, false},
    {23, 317, ReadRangeAttribute, false, false},
    {23, 318, ReadRangeAttribute, false, false},
    {23, 319, ReadRangeAttribute, false, false},
    {24, 460, ReadRangeAttribute, false, false},
    {24, 461, ReadRangeAttribute, false, false},
    {24, 462, ReadRangeAttribute, false, false},
    {24, 463, ReadRangeAttribute, false, false},
    {24, 464, ReadRangeAttribute, false, false},
    {14, 436, ReadListAttribute, true, false},
    {16, 407, ReadListAttribute, true, false},
    {16, 410, ReadListAttribute, false, false},
    {16, 411, ReadListAttribute, false, false},
    {16, 412, ReadListAttribute, false, false},
    {16, 413, ReadListAttribute, false, false},
    {21, 416, ReadListAttribute, false, false},
    {21, 417, ReadListAttribute, false, false},
    {21, 418, ReadListAttribute, false, false},
    {21, 419, ReadListAttribute, false, false},
    {21, 420, ReadListAttribute, true, false},
    {22, 428, ReadListAttribute, false, false},
    {22, 429, ReadListAttribute, false, false},
    {22, 430, ReadListAttribute, false, false},
    {22, 431, ReadListAttribute, false, false},
    {27, kTokStateBlock, ParseStateBlock, true, false},
    {27, kTokAllPoints, ReadObjectAttribute, false, false},
    {27, kTokDecorateFileNames, ReadObjectAttribute, false, false},
    {27, kTokWidth, ReadObjectAttribute, false, false},
    {27, kTokHeight, ReadObjectAttribute, false, false},
    {27, kTokAlpha, ReadObjectAttribute, false, false},
    {27, kTokInsets, ReadObjectAttribute, false, false},
    {27, kTokUseBackdropStyle, ReadObjectAttribute, false, false},
    {27, kTokAddBackdropStyle, ReadObjectAttribute, false, false},
    {27, kTokTopImage, ReadObjectAttribute, false, false},
    {27, kTokAnchor, ReadObjectAttribute, true, false},
    {28, kTokValuePair, ReadObjectAttribute, false, false},
    {28, kTokValueRange, ReadObjectAttribute, false, false},
    {29, kTokStateOffset, ReadObjectAttribute, false, false},
    {29, 482, ReadObjectAttribute, false, false},
    {29, 483, ReadObjectAttribute, false, false},
    {29, 484, ReadObjectAttribute, false, false},
    {29, 487, ReadObjectAttribute, false, false},
    {29, 488, ReadObjectAttribute, false, false},
    {29, 489, ReadObjectAttribute, false, false},
    {30, kTokFourStates, ReadObjectAttribute, false, false},
    {30, 485, ReadObjectAttribute, false, false},
    {31, kTokSingleImage, ReadObjectAttribute, false, false},
    {32, kTokStyleNumbers, ReadObjectAttribute, false, false},
    {32, kTokStyleFont, ReadObjectAttribute, false, false},
    {32, kTokStyleSetting, ReadObjectAttribute, false, false},
    {32, kTokStyleColour, ReadObjectAttribute, false, false},
    {32, kTokStyleShadowOffset, ReadObjectAttribute, false, false},
    {32, kTokStyleJustify, ReadObjectAttribute, false, false},
};

// An attribute row without its type index, because the list it stands in already belongs to one
// type. Its position matters: the parser keeps a parallel list of marks, one for each row, for the
// keywords already seen.
struct AdmittedRow {
    int keyword;
    AttributeReader reader;
    // False means a second use within one block is reported and ends the block.
    bool repeatable;
    // True means the keyword is reported as missing when the block has ended without it.
    bool required;
};
struct TypeAttributes {
    std::vector<AdmittedRow> rows;
};

// Built once per type from the fixed rows; nothing in it changes afterwards.
const TypeAttributes& AttributesOf(const int typeIndex) {
    // The array never moves its elements, so a reference handed out stays valid while nested
    // definitions cause the tables of other types to be built.
    static std::array<TypeAttributes, kDefinitionTypeCount> tables;
    static std::array<bool, kDefinitionTypeCount> built{};
    // The index is used unchecked; callers pass the type index of an existing definition or test
    // the range first.
    TypeAttributes& table = tables[typeIndex];
    if (built[typeIndex]) return table;
    // Bit n of the flags says that the type takes the rows of type n. Flags of 0x7, for example,
    // admit the rows of types 0, 1 and 2. Index 32 lies past the last bit of a 32-bit word and
    // cannot be shifted to, which is why it is compared directly.
    const std::uint32_t flags = DefinitionClassFlags(typeIndex);
    for (const AttributeRow& row : kAttributeRows) {
        // Type 32 has no class bit of its own: its rows belong to it alone.
        const bool admitted = row.typeIndex == 32 ? typeIndex == 32 : (flags & (1u << row.typeIndex)) != 0;
        if (!admitted) continue;
        // The first admitted row of a keyword wins. Width, for example, has a row for type 1 and a
        // later one for type 27; a type whose flags admit both gets the reader of type 1, so the
        // order of the fixed rows decides.
        bool present = false;
        for (const AdmittedRow& admitted : table.rows) present = present || admitted.keyword == row.keyword;
        if (present || table.rows.size() >= kMaxAdmittedRows) continue;
        table.rows.push_back({row.keyword, row.reader, row.repeatable, row.required});
    }
    // Set only after the loop, and then the rows stay fixed; changing them later would put the
    // marks of a running parse out of step.
    built[typeIndex] = true;
    return table;
}

// The table is created on first use and shared by the functions here that record, look up and
// clear names.
TextHashTable<std::uint32_t>& NameTable() {
    static TextHashTable<std::uint32_t> table("DefinitionNameTable", ChainOrder::kAppend);
    return table;
}

// Keeps one entry for a name: a later definition replaces the recorded type. Names repeat
// legitimately, since children of different parents may share one.
void RecordDefinitionName(const std::string& name, const std::uint32_t typeHash) {
    auto* const node = NameTable().Find(name.c_str());
    if (node != nullptr) {
        node->value = typeHash;
    } else {
        NameTable().Insert(name.c_str(), typeHash);
    }
}

// The characters the base's deepest descendant adds to a path ("/name" a level).
std::size_t DeepestChildPath(const DefinitionBase& base) {
    // The base's own name is not counted, because its children will hang under the inheriting
    // definition. With children "A" and "Bcd", the latter holding "Ef", the paths add 2 and 4 + 3
    // characters, so the result is 7. Without children it is 0.
    std::size_t deepest = 0;
    for (const auto& child : base.Children()) {
        deepest = std::max(deepest, 1 + child->Name().size() + DeepestChildPath(*child));
    }
    return deepest;
}

// Whether the definition is the tree or one of its descendants.
bool LiesWithin(const DefinitionBase& tree, const DefinitionBase& definition) {
    // Compares addresses, not names, so a different definition of the same name does not count as
    // lying within the tree.
    if (&tree == &definition) return true;
    for (const auto& child : tree.Children()) {
        if (LiesWithin(*child, definition)) return true;
    }
    return false;
}

// Looks the base up in the table (or the load's), then among the parent's children; copies it in
// when it fits.
bool ResolveDefinitionBase(DefinitionBase& definition, const std::string& baseName, DefinitionBase* const parent,
                           DefinitionTable* const table, TokenReader& reader) {
    // The caller's table takes precedence over the load's. Both may be null, and then only the
    // parent's children are searched.
    DefinitionTable* const lookIn = table != nullptr ? table : CurrentDefinitionLoad().definitions;
    DefinitionBase* base = lookIn != nullptr ? lookIn->Find(baseName.c_str()) : nullptr;
    // Siblings are tried only when the table has no such name, so a table entry hides a sibling of
    // the same name. The definition is already among its parent's children and must be skipped, or
    // it could be found as its own base. Case is ignored and the first match is taken.
    if (base == nullptr && parent != nullptr) {
        for (const auto& child : parent->Children()) {
            if (child.get() != &definition && hash_keys::TextEqualNoCase(child->Name().c_str(), baseName.c_str())) {
                base = child.get();
                break;
            }
        }
    }
    // A top-level definition is in the table before its base is looked up, so one that names
    // itself finds itself here and is refused.
    if (base == nullptr || base == &definition) {
        reader.Report("base \"%s\" of \"%s\" not found", baseName.c_str(), definition.Name().c_str());
        return false;
    }
    if (!base->FitsAsBaseOf(definition.TypeIndex())) {
        reader.Report("\"%s\" cannot inherit from \"%s\": the base is not of its type", definition.Name().c_str(),
                      baseName.c_str());
        return false;
    }
    // An ancestor is still half read: its children would be cloned into one of themselves, and
    // what is written could not read back the same.
    if (definition.inheritChildren && LiesWithin(*base, definition)) {
        reader.Report("\"%s\" cannot inherit the children of \"%s\": it lies within them",
                      definition.Name().c_str(), baseName.c_str());
        return false;
    }
    // Copied children get no path of their own while they are read, so the limit a written file
    // has is checked here: otherwise nested inheritance builds a tree too deep to be read back.
    const std::size_t pathLength = CurrentDefinitionLoad().path.Text().size();
    if (definition.inheritChildren && pathLength + DeepestChildPath(*base) > NamePath::kMaxLength) {
        reader.Report("\"%s\" cannot inherit the children of \"%s\": the path would pass %zu characters",
                      definition.Name().c_str(), baseName.c_str(), NamePath::kMaxLength);
        return false;
    }
    // Copying comes after all the checks above, so a refused base has changed nothing but the mark
    // for inheriting children. It also comes before the block is read, so the attributes written
    // there are applied on top of the inherited values.
    if (!definition.InheritFrom(*base)) {
        reader.Report("\"%s\" cannot inherit from \"%s\": too many definitions", definition.Name().c_str(),
                      baseName.c_str());
        return false;
    }
    return true;
}

// One attribute of a block; false ends the block.
bool ParseDefinitionAttribute(const int keyword, TokenReader& reader, DefinitionBase& definition,
                              const TypeAttributes& attributes, std::vector<bool>& seen, DefinitionTable* table) {
    // The closing token gives the same false as an error. The caller stops in both cases, and only
    // the reports tell them apart.
    if (keyword == kTokCloseBlock) return false;
    for (std::size_t i = 0; i < attributes.rows.size(); ++i) {
        const AdmittedRow& row = attributes.rows[i];
        if (row.keyword != keyword) continue;
        // The marks cover this block only. A value that came from the base is not marked, so the
        // block may give the same attribute once to replace it.
        if (seen[i] && !row.repeatable) {
            reader.Report("%s given twice", reader.Text().c_str());
            return false;
        }
        // Marked before the value is read, so an attribute whose value fails still counts as given
        // and is not reported as missing too.
        seen[i] = true;
        // The reader consumes everything that belongs to the attribute; its result decides whether
        // the block goes on.
        return row.reader(keyword, reader, definition, table);
    }
    reader.Report("%s is not an attribute of this definition", reader.Text().c_str());
    return false;
}

}  // namespace

// Gives the type hash last recorded under the name, or 0 when there is none. Null is looked up as
// the empty name.
std::uint32_t RecordedDefinitionType(const char* const name) {
    const auto* const node = NameTable().Find(name != nullptr ? name : "");
    return node != nullptr ? node->value : 0;
}

// Forgets the recorded types only; the definitions themselves belong to their tables and parents
// and are not touched.
void ClearDefinitionNameTable() {
    NameTable().RemoveAll();
}

// An index outside the types gives 0 and does not reach the unchecked array access. A valid one
// builds the type's rows if no parse has done so yet.
int AdmittedAttributeCount(const int typeIndex) {
    if (typeIndex < 0 || typeIndex >= kDefinitionTypeCount) return 0;
    return static_cast<int>(AttributesOf(typeIndex).rows.size());
}

// Expects the definition keyword to be consumed already and reads the type string, the name
// string, an optional base and the block. With a parent the new definition becomes its child,
// otherwise an entry of the table. The returned pointer does not own the definition. Null means
// that it could not be created, placed or given its base; an attribute that fails merely ends the
// block, and the pointer is still returned.
DefinitionBase* ParseDefinition(TokenReader& reader, DefinitionBase* const parent, DefinitionTable* table) {
    DefinitionLoadState& load = CurrentDefinitionLoad();
    // A type that is no string has been reported; the empty name it leaves names no type, which
    // is reported too.
    std::string typeName;
    if (!reader.ExpectString(typeName)) typeName.clear();
    if (typeName.size() > kTypeNameLimit) typeName.resize(kTypeNameLimit);
    // This hash, taken from the shortened type name, both selects the class to create and is what
    // the name table records later.
    const std::uint32_t typeHash = platform::support::HashString(typeName.c_str());
    std::unique_ptr<DefinitionBase> created =
        CreateDefinitionByTypeHash(typeHash, typeName.c_str(), &reader.Sink(), reader.Scanner().Line());
    if (!created) return nullptr;
    const TypeAttributes& attributes = AttributesOf(created->TypeIndex());

    std::string name;
    if (!reader.ExpectString(name)) return nullptr;
    if (name.size() >= kLongNameLength) {
        reader.Notice("definition name of %zu characters: \"%s\"", name.size(), name.c_str());
    }
    // From here on the path has one more level, and each way out below must pop it, or later
    // definitions would be read under a wrong path. When the push itself fails, nothing is popped.
    if (!load.path.Push(name)) {
        reader.Report("the path of \"%s\" is longer than %zu characters", name.c_str(), NamePath::kMaxLength);
        return nullptr;
    }
    created->SetName(name);

    // Done before the choice between parent and table, so the attribute readers of a child get the
    // load's table too when the caller gave none.
    if (table == nullptr) table = load.definitions;
    // The plain pointer is taken before ownership moves to the parent or the table, since the
    // unique pointer is empty afterwards.
    DefinitionBase* definition = created.get();
    if (parent != nullptr) {
        // Children are added without a test for duplicates; only names at the top level must be
        // unique within their table.
        parent->AddChild(std::move(created));
    } else {
        if (table == nullptr) {
            load.path.Pop();
            return nullptr;
        }
        // Tested before adding so that the repeated name gets its own report and the earlier
        // definition stays in place.
        if (table->Find(name.c_str()) != nullptr) {
            reader.Report("definition \"%s\" given twice", name.c_str());
            load.path.Pop();
            return nullptr;
        }
        if (!table->Add(std::move(created))) {
            load.path.Pop();
            return nullptr;
        }
    }
    // Recorded once the definition has an owner and before its base and block are read, so nested
    // definitions are recorded after the one that holds them.
    RecordDefinitionName(name, typeHash);

    int token = reader.Next();
    if (token == kTokBase) {
        std::string baseName;
        token = reader.Next();
        bool named = false;
        if (token == kTokWithChildren) {
            // Must be set before the base is resolved, because the checks on ancestry and path
            // length depend on it.
            definition->inheritChildren = true;
            named = reader.ExpectString(baseName);
        } else {
            // The token after the base keyword had to be read to look for the children keyword. It
            // is therefore the base name already, and is converted instead of reading another.
            named = reader.StringOf(token, baseName);
        }
        if (!named || !ResolveDefinitionBase(*definition, baseName, parent, table, reader)) {
            load.path.Pop();
            return nullptr;
        }
        // Moves on so that both ways arrive below with the token that should open the block;
        // without a base, that is the one read first.
        token = reader.Next();
    }
    reader.Expect(kTokOpenBlock, token);

    // One mark for each admitted row, in the same order. Each definition has its own list, so a
    // nested block does not disturb that of its parent.
    std::vector<bool> seen(attributes.rows.size(), false);
    for (;;) {
        token = reader.Next();
        // The end of the input stops the loop as well, so a block that is never closed cannot keep
        // it running.
        if (token == kTokEnd) break;
        if (!ParseDefinitionAttribute(token, reader, *definition, attributes, seen, table)) break;
    }
    // Runs however the block ended, so after a failed attribute it also names required ones that
    // were never reached.
    for (std::size_t i = 0; i < attributes.rows.size(); ++i) {
        if (attributes.rows[i].required && !seen[i]) {
            reader.Report("%s missing", DefinitionScanner::TokenText(attributes.rows[i].keyword));
        }
    }
    load.path.Pop();
    return definition;
}

// Reads a nested definition as an attribute of the enclosing one. No comma is expected after its
// block, unlike after the plain attributes. A null result ends the parent's block too, while a
// child that merely stopped at a bad attribute lets the parent read on.
bool ParseChildDefinitionAttribute(int, TokenReader& reader, DefinitionBase& definition, DefinitionTable* table) {
    return ParseDefinition(reader, &definition, table) != nullptr;
}

}  // namespace tessera
