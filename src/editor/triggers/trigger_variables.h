#pragma once
// The map script's global variables as the editor keeps them: those the user declares and those
// generated for the map's objects (triggers, regions, cameras, sounds, placed objects), whose
// names begin with the global prefix and which are never saved: their objects make them again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessera::platform::objects {
class MemoryStream;
}

namespace tessera {

class KeyValueStore;
class ScriptTextSink;
class TriggerSet;

struct TriggerVariable {
    bool userDefined = false;
    bool isArray = false;
    bool hasInitialValue = false;
    std::string type;
    std::string name;
    std::string initialValue;
};

class TriggerVariableList {
  public:
    // Generated-name helpers.
    // -1 unless the name begins with the global prefix and one of the kind prefixes follows it.
    static int GetGeneratedKind(std::string_view name);
    static bool IsSaved(std::string_view name);

    // keep: only the generated variables of regions, cameras and sounds stay.
    void Clear(bool keep);
    // The record's index. A record of that name with the same type and kind is found again; with
    // another type or kind a message is shown and -1 returned. A new record marks the list when
    // mark is set.
    int Add(std::string_view name, std::string_view type, bool userDefined, bool mark);
    // Removes the record of the name (marking the list when there was one).
    void Remove(std::string_view name);
    int Find(std::string_view name) const;
    // The n-th record (from 0) of the type, -1 when none.
    int FindOfType(std::string_view type, int n) const;
    // Without a text the record has no initial value.
    void SetInitialValue(int index, const char* text);
    // Unchecked and unmarked.
    void SetName(int index, std::string_view name);
    void SetType(int index, std::string_view type);
    void SetArray(int index, bool isArray);

    int GetCount() const { return static_cast<int>(records_.size()); }
    const TriggerVariable& GetRecord(int index) const { return records_[static_cast<std::size_t>(index)]; }
    bool IsUserDefined(int index) const { return GetRecord(index).userDefined; }
    bool IsArray(int index) const { return GetRecord(index).isArray; }
    const std::string& GetName(int index) const { return GetRecord(index).name; }
    const std::string& GetType(int index) const { return GetRecord(index).type; }
    const std::string& GetInitialValue(int index) const { return GetRecord(index).initialValue; }
    // The name the script declares: a user variable's carries the user prefix.
    std::string GetDeclaredName(int index) const;

    // The script's declaration block of every variable, then the routine that gives the user
    // variables their initial values (read as values of the variable's type in set).
    void WriteDeclarations(ScriptTextSink& sink, TriggerSet* set) const;
    // One declaration or initialisation line; none for an array's initialisation or a variable
    // without a value.
    void WriteDeclaration(ScriptTextSink& sink, int index, bool initialise, TriggerSet* set) const;

    bool IsModified() const { return modified_; }
    void SetModified(bool on) { modified_ = on; }

    // The variables block of the trigger file: the saved records only, block version 1. The reader
    // skips generated names; false when the stream failed.
    bool ReadStream(platform::objects::MemoryStream& stream);
    void WriteStream(platform::objects::MemoryStream& stream);
    // The variables of the text form; false when the count is past what a text holds.
    bool ReadText(const KeyValueStore& store, const char* section);
    void WriteText(KeyValueStore& store, const char* section) const;

  private:
    std::vector<TriggerVariable> records_;
    bool modified_ = false;
};

}  // namespace tessera
