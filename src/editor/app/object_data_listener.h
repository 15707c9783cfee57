#pragma once
// What hears of object data changes besides the module windows: a part of the editor (a palette,
// a preview) registers with the main window and hears every change list the object editor sends,
// after the module windows and before the settings dialog and the current map's unit layer.

namespace tessera {

struct ObjectChangeList;

class ObjectDataListener {
  public:
    virtual ~ObjectDataListener() = default;
    virtual void OnObjectDataChanged(const ObjectChangeList& changes) = 0;
};

}  // namespace tessera
