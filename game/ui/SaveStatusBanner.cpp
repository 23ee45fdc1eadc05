#include "game/ui/SaveStatusBanner.h"

#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "game/config/Look.h"
#include "game/ui/LookText.h"
#include "game/ui/UiPalette.h"
#include "game/variables/DBManager.h"
#include "game/variables/Database.h"

#include <filesystem>

namespace tenfold {

namespace {

// A strip along the bottom edge, tall enough for the line to wrap once at the readable size, under the
// booster buttons and clear of the board and of the main menu's PLAY button.
constexpr float STRIP_HEIGHT = 2.f * Look::Type::LINE_HEIGHT * Look::Type::MIN_READABLE + 10.f;
constexpr engine::Vec3 STRIP_CENTRE{engine::Camera::CANVAS_WIDTH * 0.5f,
                                    engine::Camera::CANVAS_HEIGHT - STRIP_HEIGHT * 0.5f, 0.f};
constexpr engine::Vec2 STRIP_SIZE{engine::Camera::CANVAS_WIDTH, STRIP_HEIGHT};
// The smallest readable size; a reason and a short path fit in two lines at it.
constexpr float FONT_SIZE = Look::Type::MIN_READABLE;
// Longer folder names keep their start, so the line stays on the strip.
constexpr size_t FOLDER_NAME_LIMIT = 20;
constexpr engine::Color STRIP_TINT = engine::Color::Hex(0x141826, 0.9f);

std::string ShortPath(const std::string& path) {
    const std::filesystem::path full{path};
    const std::filesystem::path folder = full.parent_path();
    if (folder.parent_path().empty() || folder.parent_path() == folder.root_path()) {
        return path;
    }
    std::string name = folder.filename().string();
    if (name.size() > FOLDER_NAME_LIMIT) {
        name = name.substr(0, FOLDER_NAME_LIMIT) + "…";
    }
    return "…/" + name + "/" + full.filename().string();
}

} // namespace

SaveStatusBanner& SaveStatusBanner::Create(engine::Node& parent) {
    engine::Node& root = engine::AddUiNode(parent, NODE_NAME);
    root.AddComponent<engine::Canvas>().SortingOrder = CANVAS_ORDER;
    engine::Image& strip = engine::AddUiImage(root, "Strip", STRIP_CENTRE, STRIP_SIZE, STRIP_TINT);
    auto& banner = root.AddComponent<SaveStatusBanner>();
    banner.Panel = &strip.GetNode();
    banner.Text = &engine::AddUiText(strip.GetNode(), "Line", {}, FONT_SIZE, "", UiPalette::GOLD);
    LookText::Apply(*banner.Text).Fit = engine::TextFitMode::Wrap;
    strip.GetNode().SetActive(false);
    return banner;
}

std::string SaveStatusBanner::LineFor(const std::string& reason, const std::string& path) {
    return PREFIX + reason + " (" + ShortPath(path) + ")";
}

std::string SaveStatusBanner::CurrentLine() const {
    const auto problem = DBManager::GetDatabase().SavingProblem();
    return problem ? LineFor(problem->Reason, problem->Path) : std::string{};
}

void SaveStatusBanner::Update() {
    std::string line = CurrentLine();
    if (line == _shown) {
        return;
    }
    _shown = std::move(line);
    if (Text != nullptr) {
        Text->Text = _shown;
    }
    if (Panel != nullptr) {
        Panel->SetActive(!_shown.empty());
    }
}

} // namespace tenfold
