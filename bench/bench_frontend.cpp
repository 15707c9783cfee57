// The front end's text fitting and lists: 1,000 map names fitted to a column with the ellipsis
// (a font of equal-width characters, so the fitting itself is measured), and a list of 10,000
// items rebound to its rows after the items changed.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/slider_frame.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/text_fitting.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

void BM_FitThousandNamesWithEllipsis(benchmark::State& state) {
    std::vector<std::string> names;
    for (int n = 0; n < 1000; ++n) names.push_back("|cffffcc00(" + std::to_string(n % 12) + ")|r Northern Isles " + std::to_string(n));
    const CharactersThatFit room = [](const char*, const int bytes) { return std::min(bytes, 16); };
    char out[64];
    for (auto _ : state) {
        for (const std::string& name : names) {
            FitTextWithEllipsis(name.c_str(), room, out, sizeof out);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FitThousandNamesWithEllipsis);

void BM_RebindListOfTenThousandItems(benchmark::State& state) {
    const auto list = RefPtr<frontend::ListBoxFrame>(new frontend::ListBoxFrame(nullptr));
    const auto bar = RefPtr<SliderFrame>::Adopt(SliderFrame::Create(list.Get(), 0, 0));
    list->SetScrollBar(bar.Get());
    SetFrameAbsolutePoint(*list, 0, 0.1f, 0.5f, false);
    SetFrameWidth(*list, 0.3f);
    SetFrameHeight(*list, 0.4f);
    for (int n = 0; n < 10000; ++n) list->AddTextItem(("map " + std::to_string(n)).c_str());
    list->Refresh();
    for (auto _ : state) {
        // One more item at the end: the rows are rebound once.
        list->AddTextItem("another map");
        list->Refresh();
        list->RemoveItem(list->ItemCount() - 1);
        list->Refresh();
    }
    list->Close(true);
    // The closed frames wait in the frame layer's lists: they go with it, not at the exit.
    StopFrameTree();
}
BENCHMARK(BM_RebindListOfTenThousandItems);

}  // namespace
}  // namespace tessera
