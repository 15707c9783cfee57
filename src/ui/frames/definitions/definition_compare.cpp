/*
 * Walks two definition trees, or two pairs of tables, side by side and stops at the first
 * difference. Entries and children are paired by position, so the same content in another order
 * counts as different. Failures pass through `Differs`, which gives the false result and the text
 * together.
 */
#include "ui/frames/definitions/definition_compare.h"

#include "ui/frames/definitions/definition_tables.h"
#include "ui/frames/definitions/frame_definition.h"
#include "ui/frames/definitions/object_definition.h"

namespace tessera {
namespace {

bool Differs(std::string* const why, const std::string& text) {
    if (why != nullptr) *why = text;
    return false;
}

// `path` grows by one name per level, so a difference in a child reads like "/Panel/Icon: frame
// values differ".
bool SameTree(const DefinitionBase& a, const DefinitionBase& b, const std::string& path, std::string* const why) {
    const std::string here = path + "/" + a.Name();
    // Equal child counts are settled here; the loop below indexes both lists with one counter.
    if (a.Name() != b.Name() || a.TypeIndex() != b.TypeIndex() || a.TypeNameHash() != b.TypeNameHash() ||
        a.ClassFlags() != b.ClassFlags() || a.identifier != b.identifier || a.inherited != b.inherited ||
        a.localNames != b.localNames || a.Children().size() != b.Children().size()) {
        return Differs(why, here + ": base fields or child count differ");
    }
    const auto* const fa = dynamic_cast<const FrameDefinition*>(&a);
    const auto* const fb = dynamic_cast<const FrameDefinition*>(&b);
    // One frame against one non-frame is a difference. Past that test both casts gave a pointer or
    // neither did, so `*fb` is valid whenever `fa` is.
    if ((fa == nullptr) != (fb == nullptr) || (fa != nullptr && !fa->SameFrameValues(*fb))) {
        return Differs(why, here + ": frame values differ");
    }
    const auto* const oa = dynamic_cast<const ObjectDefinition*>(&a);
    const auto* const ob = dynamic_cast<const ObjectDefinition*>(&b);
    if ((oa == nullptr) != (ob == nullptr) || (oa != nullptr && !oa->SameObjectValues(*ob))) {
        return Differs(why, here + ": object values differ");
    }
    for (std::size_t i = 0; i < a.Children().size(); ++i) {
        if (!SameTree(*a.Children()[i], *b.Children()[i], here, why)) return false;
    }
    return true;
}

}  // namespace

bool SameDefinitionTree(const DefinitionBase& a, const DefinitionBase& b, std::string* const why) {
    return SameTree(a, b, "", why);
}

bool SameDefinitionTables(const DefinitionStringTable& sa, const DefinitionTable& da, const DefinitionStringTable& sb,
                          const DefinitionTable& db, std::string* const why) {
    // The loops below test only `x`; equal counts keep `y` from running out first.
    if (sa.Count() != sb.Count() || da.Count() != db.Count()) return Differs(why, "the counts differ");
    for (auto *x = sa.Entries().First(), *y = sb.Entries().First(); x != nullptr;
         x = sa.Entries().Next(x), y = sb.Entries().Next(y)) {
        if (std::string(x->Key()) != y->Key() || x->value.value != y->value.value) {
            return Differs(why, std::string("string ") + x->Key() + " differs");
        }
    }
    for (auto *x = da.Entries().First(), *y = db.Entries().First(); x != nullptr;
         x = da.Entries().Next(x), y = db.Entries().Next(y)) {
        if (!SameDefinitionTree(*x->value, *y->value, why)) return false;
    }
    return true;
}

}  // namespace tessera
