#pragma once
// The editor's side of the world's layers, declared here so that the world never includes the
// editor: the game uses the layers as they are, and the map editor attaches its dispatcher and
// its workspace (an EditorLayerClient) to them.
//
// An EditorLayer keeps its shown flag, its grid of object indexes by world cell and the link to
// the editor. Everything the editor decides (selection, redraw, snapping, undo records, change
// notifications) goes to the client; without one the layer answers as the game needs.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "world/undo_action.h"

namespace tessera {

class DispatcherClient;
class EditorLayer;
class PlacedObjectLayer;
struct PlacedObject;
struct PlacementKey;

// The editor's input dispatcher as its clients see it.
class EditorDispatcher {
  public:
    virtual ~EditorDispatcher() = default;
    virtual void AddClient(DispatcherClient& client) = 0;
    virtual void RemoveClient(DispatcherClient& client) = 0;
};

// Receives editor commands from the dispatcher it is attached to.
class DispatcherClient {
  public:
    DispatcherClient() = default;
    DispatcherClient(const DispatcherClient&) = delete;
    DispatcherClient& operator=(const DispatcherClient&) = delete;
    virtual ~DispatcherClient() { Attach(nullptr); }

    // Handles one command; a command that changes the document may hand back its undo record.
    // Non-zero when handled.
    virtual int HandleCommand(std::int32_t /*command*/, void* /*data*/,
                              std::unique_ptr<UndoAction>& /*undo*/) {
        return 0;
    }
    // After any client of the dispatcher handled a command.
    virtual void CommandHandled(std::int32_t /*command*/) {}
    // Moves the client from its current dispatcher to another one, or to none.
    void Attach(EditorDispatcher* dispatcher) {
        if (dispatcher_ == dispatcher) return;
        if (dispatcher_ != nullptr) dispatcher_->RemoveClient(*this);
        dispatcher_ = dispatcher;
        if (dispatcher_ != nullptr) dispatcher_->AddClient(*this);
    }
    EditorDispatcher* Dispatcher() const { return dispatcher_; }

  private:
    EditorDispatcher* dispatcher_ = nullptr;
};

// Change notifications of placed objects.
inline constexpr std::int32_t kNotifyPositionChanged = 89;
inline constexpr std::int32_t kNotifyFacingChanged = 90;
inline constexpr std::int32_t kNotifyVariationChanged = 91;

// The map editor's workspace as its layers see it.
class EditorLayerClient {
  public:
    virtual ~EditorLayerClient() = default;
    // The layer was shown or hidden (the editor checks its preference and redraws).
    virtual void LayerShownChanged(EditorLayer& layer) = 0;
    virtual void SelectObject(EditorLayer& layer, std::int32_t index, bool on) = 0;
    virtual bool IsObjectSelected(const EditorLayer& layer, std::int32_t index) const = 0;
    // The record at from now lives at to (the last record filled a gap), or was removed (to -1).
    virtual void ObjectMoved(EditorLayer& layer, std::int32_t from, std::int32_t to) = 0;
    // A change of a record's placement: the notification code and the key before the change.
    virtual void ObjectChanged(EditorLayer& layer, std::int32_t index, std::int32_t notification,
                               const PlacementKey& before) = 0;
    virtual float DefaultSnapStep() const = 0;
    // The undo record of a placed-object change: before null for a creation, after null for a
    // deletion. Null when the editor keeps none.
    virtual std::unique_ptr<UndoAction> MakePlacedObjectUndo(PlacedObjectLayer& layer,
                                                             const PlacedObject* before,
                                                             const PlacedObject* after) = 0;
    // Whether a trigger of the document refers to the script name: with `all` every trigger and
    // item counts, otherwise only enabled ones. The editor's trigger set answers; a workspace
    // without triggers has none that refer to anything.
    virtual bool IsNameUsedByTriggers(const char* /*name*/, bool /*all*/) const { return false; }
    // What the document's unit layer derives from the pathing of placed objects is stale.
    virtual void PlacedPathingChanged(EditorLayer& /*layer*/) {}
    // The editor's sound preview plays the named sound once (the sound catalogue finds it).
    virtual void PreviewSound(const char* /*name*/) {}
};

class EditorLayer : public DispatcherClient {
  public:
    EditorLayer() = default;
    ~EditorLayer() override = default;

    EditorLayerClient* Client() const { return client_; }
    void SetClient(EditorLayerClient* client) { client_ = client; }

    // Shown, or the layer being edited while the editor keeps that one shown (its preference).
    bool IsShown() const;
    bool ShownFlag() const { return shown_; }
    // Refused while the layer is being edited and the editor keeps it shown.
    void SetShown(bool shown);
    // The layer of the current edit mode.
    bool IsActive() const { return active_; }
    void SetActive(bool active);

    // The grid of object indexes by world cell (kObjectGridCellSize).
    void GridInsert(std::int32_t index, float x, float y);
    // Lists the index in every cell that the area meets (an object whose footprint spans cells).
    void GridInsertArea(std::int32_t index, float minX, float minY, float maxX, float maxY);
    void GridRemove(std::int32_t index);
    // The index from now lives at to (whose own entry was removed first).
    void GridMoved(std::int32_t from, std::int32_t to);
    void GridClear();
    // The indexes of one cell, in insertion order; empty when the cell holds none.
    std::vector<std::int32_t> GridCell(std::int32_t cellX, std::int32_t cellY) const;
    // The same without a copy; null when the cell holds none.
    const std::vector<std::int32_t>* GridCellList(std::int32_t cellX, std::int32_t cellY) const;
    static std::pair<std::int32_t, std::int32_t> GridCellOf(float x, float y);

    // The first id from 0 that no object has (the object count when all below it are taken).
    std::int32_t LowestFreeObjectId() const;
    // The editor's snap step; 0 (no snapping) without an editor.
    float DefaultSnapStep() const;

    virtual void SelectObject(std::int32_t index, bool on);
    virtual bool IsSelected(std::int32_t index) const;

  protected:
    virtual std::int32_t ObjectCount() const = 0;
    virtual std::int32_t ObjectIdAt(std::int32_t index) const = 0;

  private:
    using Cell = std::pair<std::int32_t, std::int32_t>;

    EditorLayerClient* client_ = nullptr;
    bool shown_ = true;
    bool active_ = false;
    std::map<Cell, std::vector<std::int32_t>> grid_;
    std::map<std::int32_t, std::vector<Cell>> cellsOf_;
};

}  // namespace tessera
