#include "game/app/GameAssets.h"

#include "engine/core/RandomService.h"
#include "engine/render/ClipRect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalFrame.h"
#include "engine/ui/UiBuild.h"
#include "game/app/RandomStreams.h"
#include "game/board/Block.h"
#include "game/board/ITouchable.h"
#include "game/config/AffirmationsConfig.h"
#include "game/config/BlockPalette.h"
#include "game/config/EffectsConfig.h"
#include "game/config/Look.h"
#include "game/config/ProductionConfig.h"
#include "game/config/SoundClips.h"
#include "game/config/SoundRecipes.h"
#include "game/config/SpawningConfig.h"
#include "game/config/TutorialTexts.h"
#include "game/core/Constants.h"
#include "game/core/GameplayFeedback.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/input/BlocksInputHandler.h"
#include "game/gameplay/input/TouchTrailLine.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/haptics/UIFeedbacks.h"
#include "game/presentation/BlockTemplate.h"
#include "game/presentation/BoardBackdrop.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/GameplayProduction.h"
#include "game/presentation/affirmations/AffirmationTemplates.h"
#include "game/presentation/boosters/BoosterTemplates.h"
#include "game/presentation/boosters/BoostersProduction.h"
#include "game/presentation/effects/BlockMergeAnimation.h"
#include "game/presentation/effects/EffectTemplates.h"
#include "game/presentation/effects/EffectsContext.h"
#include "game/presentation/tutorial/HandAnimation.h"
#include "game/presentation/tutorial/TutorialAffirmationText.h"
#include "game/presentation/tutorial/TutorialTemplates.h"
#include "game/sounds/AudioFactory.h"
#include "game/ui/LevelInfo.h"
#include "game/ui/LookText.h"
#include "game/ui/ModalLook.h"
#include "game/variables/DBManager.h"

namespace tenfold {

namespace {

// The trail draws over the blocks and their bubbles.
// The trail's core; its edge draws just under it, and the chain's digits rise above both.
constexpr const char* UI_FEEDBACKS_NODE = "UIFeedbacks";
constexpr int TRAIL_SORTING_ORDER = Look::Layer::CHAIN_TRAIL + 1;
constexpr float TRAIL_WIDTH = 0.16f;
// The board outline sits under the board's frame and every block; it frames the 5 x 4 cells with a little
// margin.
constexpr engine::Vec3 BOARD_OUTLINE_CENTRE{0.f, 0.095f, 0.f};
constexpr engine::Vec2 BOARD_OUTLINE_SIZE{5.3f, 5.0f};
// How much of the outline shows round the frame when it flashes.
constexpr float BOARD_EDGE_WIDTH = 0.05f;

// The level card, in canvas reference pixels (1080 x 1920, y down). Its continue button sits below the
// board so that a press meant for the button never lands on a block, and the other way round.
constexpr engine::Vec3 CARD_CENTRE{540.f, 900.f, 0.f};
// Tall enough to hold the continue button.
constexpr engine::Vec2 CARD_SIZE{900.f, 1500.f};
constexpr engine::Vec3 TITLE_OFFSET{0.f, -360.f, 0.f};
constexpr engine::Vec3 DESC_OFFSET{0.f, -230.f, 0.f};
constexpr engine::Vec3 NUMBER_OFFSET{0.f, 0.f, 0.f};
constexpr engine::Vec2 NUMBER_SIZE{240.f, 240.f};
constexpr engine::Vec3 CONTINUE_OFFSET{0.f, 650.f, 0.f};
constexpr engine::Vec2 CONTINUE_SIZE{420.f, 140.f};
constexpr float TITLE_FONT_SIZE = 96.f;
constexpr float TEXT_FONT_SIZE = 64.f;
// Above the HUD's buttons (the armed booster's included), below the milestone screen's scrim.
constexpr int CARD_SCRIM_ORDER = 150;
constexpr engine::Color BUTTON_TINT = engine::Color::Hex(0x3FB96B);

int StackCountOfBlock(ITouchable& touchable) {
    const Block* block = touchable.GetBlock();
    return block != nullptr ? block->StackCount() : 1;
}

engine::Color GlowColorOfBlock(ITouchable& touchable) {
    const Block* block = touchable.GetBlock();
    return block != nullptr ? block->GlowColor() : engine::Color::White();
}

} // namespace

GameAssets::GameAssets(engine::World& world, engine::Prefs& prefs, engine::RandomService& random)
    : _database(&prefs), _world(world), _random(random), BlockColorConfig(MakeBlockColorConfig()),
      ProductionConfig(MakeGameplayProductionConfig()), BoosterAnimation(MakeBoosterAnimationConfig()),
      ScoreAffirmationsConfig(MakeScoreAffirmationsConfig()),
      TextAffirmationsConfig(MakeTextAffirmationsConfig()), ComboStreakConfig(MakeComboStreakConfig()),
      NoSpaceLeftBannerConfig(MakeNoSpaceLeftBannerConfig()) {
    DBManager::SetDatabase(&_database);
    GameplayFeedback::Set(&Feedback);
    LoadVariables();
    MergeAnimationConfig.ColorConfig = &BlockColorConfig;
    ApplyEffectsConfig(MergeAnimationConfig, EffectParticles);
    WireRecordAndBoard();
    MakeTemplates();
    BindFacades();
}

GameAssets::~GameAssets() {
    GameplayFeedback::Set(nullptr);
    AudioFactory::Bind(nullptr);
    GameplayTutorial::SetGuide(nullptr);
    HandAnimation::Bind(nullptr);
    TutorialAffirmationText::Bind(nullptr);
    LevelInfo::Bind(nullptr);
    TouchTrailLine::Bind(nullptr);
    CameraShaker::Bind(nullptr);
    EffectsContext::Bind(nullptr, nullptr);
    BlocksInputHandler::SetStackCounter(nullptr);
    BlocksInputHandler::SetGlowColorSource(nullptr);
    BlocksInputHandler::SetFaceColorSource(nullptr);
    // Every registered template captures this object.
    engine::Resources::Clear();
    if (&DBManager::GetDatabase() == &_database) {
        DBManager::SetDatabase(nullptr);
    }
}

void GameAssets::LoadVariables() {
    // A won level is the progress a player minds most: its save survives a power loss too.
    GameLevel.Durable = true;
    for (DBInt* variable : {&GameLevel, &LifetimePlays, &LifetimePiecePlaced, &LifetimeLinesCleared,
                            &LifetimeBestScoreBeatCount, &LifetimeHighestCombo, &LifetimeHighestScore,
                            &MinimumAttemptsForRevive, &MinimumScoreForRevive}) {
        variable->OnEnable();
    }
    HasClaimedExtraRocket.OnEnable();
    AffirmationSoundsEnabled.OnEnable();
    BlocksCountToMerge.OnEnable();
    AllowDiagonalMerge.OnEnable();
    StackToMerge.OnEnable();
    Constants::Init(&StackToMerge);
}

void GameAssets::WireRecordAndBoard() {
    GameStateInfo.HasClaimedExtraRocket = &HasClaimedExtraRocket;
    GameStateInfo.MinimumAttemptsForRevive = &MinimumAttemptsForRevive;
    GameStateInfo.MinimumScoreForRevive = &MinimumScoreForRevive;
    GameStateInfo.LifetimePlays = &LifetimePlays;
    GameStateInfo.LifetimePiecePlaced = &LifetimePiecePlaced;
    GameStateInfo.LifetimeLinesCleared = &LifetimeLinesCleared;
    GameStateInfo.LifetimeBestScoreBeatCount = &LifetimeBestScoreBeatCount;
    GameStateInfo.LifetimeHighestCombo = &LifetimeHighestCombo;
    GameStateInfo.LifetimeHighestScore = &LifetimeHighestScore;

    Grid.AllowDiagonalMerge = &AllowDiagonalMerge;
    Grid.MinAllowedForMerge = &BlocksCountToMerge;

    BlockSpawning.Block = &BlockTemplate;
    BlockSpawning.GridSystem = &Grid;
    BlockSpawning.BlockColorConfig = &BlockColorConfig;
    BlockSpawning.GameStateInfo = &GameStateInfo;
    BlockSpawning.AllowDiagonalMerge = &AllowDiagonalMerge;
    BlockSpawning.LevelNumber = &GameLevel;
    // Every play starts from another layout, and the same play count always from the same one.
    BlockSpawning.CurrentSession = &LifetimePlays;
    BlockSpawning.RefillRandom = &_random.Stream(RandomStreams::SPAWNING);
    MakeSpawningConfig().ApplyTo(BlockSpawning);
    Resume.SpawningStream = &_random.Stream(RandomStreams::SPAWNING);
    Resume.StacksStream = &_random.Stream(RandomStreams::STACKS);
}

void GameAssets::MakeTemplates() {
    const engine::ObjectTemplate plainBlock = MakeBlockTemplate(&MergeAnimationConfig, &Grid);
    BlockTemplate.Name = plainBlock.Name;
    BlockTemplate.Build = [build = plainBlock.Build, config = &MergeAnimationConfig,
                           stacks = &_random.Stream(RandomStreams::STACKS)](engine::Node& node) {
        build(node);
        AttachMergeAnimation(node, config);
        if (Block* block = node.GetComponent<Block>()) {
            block->StackRandom = stacks;
        }
    };

    TouchTrailTemplate.Name = TOUCH_TRAIL_TEMPLATE;
    TouchTrailTemplate.Build = [](engine::Node& node) {
        auto& line = node.AddComponent<engine::LineRenderer>();
        line.Width = TRAIL_WIDTH;
        line.SortingOrder = TRAIL_SORTING_ORDER;
        node.AddComponent<TouchTrailLine>().HideLines();
    };

    LevelInfoTemplate.Name = LEVEL_INFO_TEMPLATE;
    LevelInfoTemplate.Build = [this](engine::Node& node) {
        node.LocalPosition = CARD_CENTRE;
        auto& group = node.AddComponent<engine::CanvasGroup>();
        group.Alpha = 0.f;
        // Opaque, on a scrim that keeps every press off the board and the HUD while the card is up.
        engine::ModalFrame::Build(node,
                                  ModalLook::Layout(CARD_CENTRE, CARD_CENTRE, CARD_SIZE, CARD_SCRIM_ORDER));
        engine::TextRenderer& title = engine::AddUiText(node, "Title", TITLE_OFFSET, TITLE_FONT_SIZE);
        engine::TextRenderer& desc = engine::AddUiText(node, "Description", DESC_OFFSET, TEXT_FONT_SIZE);
        // "CONGRATULATIONS!" and the longer lines shrink or wrap inside the card's margins.
        for (engine::TextRenderer* text : {&title, &desc}) {
            text->FitBox = {CARD_SIZE.x - 2.f * Look::Radius::CARD,
                            text->FontSize * 2.f * Look::Type::LINE_HEIGHT};
            text->Fit = engine::TextFitMode::Wrap;
            text->MinFontSize = Look::Type::MIN_READABLE;
            LookText::Apply(*text);
        }
        // The goal number looks like the block it asks for.
        engine::Image& number =
            engine::AddUiImage(node, "NumberImage", NUMBER_OFFSET, NUMBER_SIZE, engine::Color::White());
        number.Shape = engine::SpriteShape::RoundedRect;
        number.CornerRadius = Look::Block::FACE_RADIUS / Look::Block::FACE_SIZE * NUMBER_SIZE.x;
        LookText::Bold(engine::AddUiText(number.GetNode(), "Number", {}, TITLE_FONT_SIZE * 1.4f));
        engine::Image& buttonImage =
            engine::AddUiImage(node, "ContinueButton", CONTINUE_OFFSET, CONTINUE_SIZE, BUTTON_TINT);
        buttonImage.Shape = engine::SpriteShape::RoundedRect;
        buttonImage.CornerRadius = Look::Radius::BUTTON;
        engine::Node& buttonNode = buttonImage.GetNode();
        auto& button = buttonNode.AddComponent<engine::Button>();
        button.Size = CONTINUE_SIZE;
        button.SortingOrder = CARD_SCRIM_ORDER + 1;
        LookText::Bold(engine::AddUiText(buttonNode, "Label", {}, TEXT_FONT_SIZE, "CONTINUE"));

        auto& card = node.AddComponent<LevelInfo>();
        card.TitleText = &title;
        card.DescText = &desc;
        card.NumberImage = &number;
        card.CanvasGroup = &group;
        card.ContinueButton = &button;
        card.GameStateInfo = &GameStateInfo;
        card.BlockColorConfig = &BlockColorConfig;
        card.GameplaySounds = &Sounds;
        node.SetActive(false);
    };

    GameLoopTemplate.Name = GAME_LOOP_TEMPLATE;
    GameLoopTemplate.Build = [this](engine::Node& node) {
        engine::World& world = node.GetWorld();
        // Blocks, their pips and refills draw only inside the board's frame: a refill enters from inside
        // its top edge, never over the header. The board keeps the loop's origin under the clip.
        engine::Node& clip = world.CreateNode("BoardClip", &node);
        clip.LocalPosition = BOARD_OUTLINE_CENTRE;
        clip.AddComponent<engine::ClipRect>().Size = BOARD_OUTLINE_SIZE;
        engine::Node& board = world.CreateNode("Board", &clip);
        board.LocalPosition = engine::Vec3{} - BOARD_OUTLINE_CENTRE;
        engine::Node& outlineNode = world.CreateNode("BoardOutline", &node);
        outlineNode.LocalPosition = BOARD_OUTLINE_CENTRE;
        auto& outline = outlineNode.AddComponent<engine::SpriteRenderer>();
        outline.Shape = engine::SpriteShape::RoundedRect;
        outline.Size = BOARD_OUTLINE_SIZE;
        // The outline flashes round the frame; at rest it is hidden behind it.
        outline.Tint = engine::Color(1.f, 1.f, 1.f, ProductionConfig.BoardOutlineHideAlpha);
        outline.SortingOrder = Look::Layer::BOARD_BACKGROUND;
        AddBoardBackdrop(node, BOARD_OUTLINE_CENTRE.x, BOARD_OUTLINE_CENTRE.y,
                         BOARD_OUTLINE_SIZE.x - 2.f * BOARD_EDGE_WIDTH,
                         BOARD_OUTLINE_SIZE.y - 2.f * BOARD_EDGE_WIDTH);

        engine::Node& boostersNode = world.CreateNode("Boosters", &node);
        auto& boosters = boostersNode.AddComponent<BoostersProduction>();
        boosters.BoostersPropeller = engine::Resources::Load(BoosterTemplates::PROPELLER_NAME);
        boosters.Grid = &Grid;
        boosters.GameplaySounds = &Sounds;
        boosters.BlockColorConfig = &BlockColorConfig;

        auto& production = node.AddComponent<GameplayProduction>();
        production.Grid = &Grid;
        production.BlockColorConfig = &BlockColorConfig;
        production.BoardOutlineRenderer = &outline;
        production.Sounds = &Sounds;
        production.Config = &ProductionConfig;
        production.MergeAnimationConfig = &MergeAnimationConfig;
        production.BoostersProduction = &boosters;
        production.ShuffleRandom = &_random.Stream(RandomStreams::SHUFFLE);

        auto& loop = node.AddComponent<GameLoop>();
        loop.GameStateInfo = &GameStateInfo;
        loop.BlockSpawning = &BlockSpawning;
        loop.Grid = &Grid;
        loop.BlocksBoardParent = &board;
        loop.GameplayProduction = &production;
        loop.BlockColorConfig = &BlockColorConfig;
        loop.GameLevel = &GameLevel;
        loop.BlocksCountToMerge = &BlocksCountToMerge;
        loop.AllowDiagonalMerge = &AllowDiagonalMerge;
        loop.GoalsSystem = &GoalsSystem;
        loop.Resume = ResumeLevels ? &Resume : nullptr;
        loop.ShowLevelInfo = [](std::function<void()> onContinue) {
            LevelInfo::Create(std::move(onContinue));
        };
    };

    engine::Resources::Register(BlockTemplate);
    engine::Resources::Register(TouchTrailTemplate);
    engine::Resources::Register(LevelInfoTemplate);
    engine::Resources::Register(GameLoopTemplate);
    RegisterEffectTemplates(EffectParticles, _random.Stream(RandomStreams::EFFECTS));
    AffirmationDependencies affirmations;
    affirmations.ScoreConfig = &ScoreAffirmationsConfig;
    affirmations.TextConfig = &TextAffirmationsConfig;
    affirmations.ComboStreakConfig = &ComboStreakConfig;
    affirmations.NoSpaceLeftBannerConfig = &NoSpaceLeftBannerConfig;
    affirmations.GameplaySounds = &Sounds;
    affirmations.GameStateInfo = &GameStateInfo;
    affirmations.MinBlocksCountToMerge = &BlocksCountToMerge;
    affirmations.Random = &_random.Stream(RandomStreams::EFFECTS);
    RegisterAffirmationTemplates(affirmations);
    BoosterTemplates::Register(&BoosterAnimation, &Sounds);
    TutorialTemplates::Register(MakeTutorialTexts());
}

void GameAssets::BindFacades() {
    // Lengths only: a clip's samples are made the first time a device plays it. A program that filled
    // the registry itself keeps its clips.
    if (_world.Audio().Clips().Ids().empty()) {
        RegisterSoundClips(_world.Audio().Clips());
    }
    AudioFactory::Bind(&_world);
    Sounds.AffirmationSoundsEnabled = &AffirmationSoundsEnabled;
    SoundClips::ApplyTo(Sounds);
    SoundClips::ApplyTo(SelectionSounds);
    // The buttons' and the chain's feedback; it also hands the stack to merge to the constants.
    _world.CreateNode(UI_FEEDBACKS_NODE).AddComponent<UIFeedbacks>(&Sounds, &SelectionSounds, &StackToMerge);
    TouchTrailLine::Bind(&_world);
    LevelInfo::Bind(&_world);
    CameraShaker::Bind(&_world);
    EffectsContext::Bind(&_world, &MergeAnimationConfig);
    HandAnimation::Bind(&_world);
    TutorialAffirmationText::Bind(&_world);
    GameplayTutorial::SetGuide(&TutorialGuide);
    // A chain's progress counts the blocks' stacks, its fill bar takes the first block's glow.
    BlocksInputHandler::SetStackCounter(StackCountOfBlock);
    BlocksInputHandler::SetGlowColorSource(GlowColorOfBlock);
    BlocksInputHandler::SetFaceColorSource(
        [this](int colorIndex) { return BlockColorConfig.GetStyleForIndex(colorIndex).BlockColor; });
}

} // namespace tenfold
