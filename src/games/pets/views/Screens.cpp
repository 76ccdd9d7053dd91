/*
 * Builds the pets game's scene and screens, and supplies the look that the board's logic works
 * with. The scene builder first makes the word list, the mode, the shelter and the board's
 * controller, then the main and game screens. The game screen gives the controller its nodes and
 * the functions that build columns and tiles, and only afterwards is the controller's node
 * switched on. Play shows the game screen and starts a board, which then creates its tiles through
 * those functions. Several node names set here are also what the bot searches for.
 */
#include "games/pets/views/Screens.h"

#include "core/app/App.h"
#include "core/ports/GameBehavior.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/values/Text.h"
#include "engine/widgets/Button.h"
#include "games/common/BurrowlyWordList.h"
#include "games/common/PlayArea.h"
#include "games/common/SingleScreenScene.h"
#include "ui/audio/WGAudioController.h"
#include "ui/coins/Counters.h"
#include "ui/look/Look.h"
#include "ui/ports/Popups.h"

using namespace engine;

namespace Critterkin {

namespace {

// The board: seven columns side by side; a column's tiles stand on 10-unit gaps.
constexpr int kTileHeight = 104;
// A tile 124 wide in a pitch of 140 leaves 16 between columns. With tiles of 104, slotHeight rises
// by 114 a slot: a seventh tile's top rests at 798, within the 860, while an eighth would reach
// 912.
constexpr float kTileWidth = 124, kColumnPitch = 140, kBoardHeight = 860;

UIScreenController* screens() {
    return UIScreenController::Instance();
}

// Sound is optional: in a scene without a sound controller the tap still does its work in silence.
void screenPetSound(WGAudioDefinition::GeneralClip clip) {
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGeneralSound(clip);
}

// Uncommon leaves the switch for the white at the end. With no default label, a compiler that
// checks switches can point out a rarity added later.
Color rarityTint(CritterkinRarity rarity) {
    switch (rarity) {
    case CritterkinRarity::UltraRare: return Color{1, 0.9215686f, 0.0156863f, 1};
    case CritterkinRarity::Rare: return Color{0, 1, 1, 1};
    case CritterkinRarity::Common: return Color{0.5f, 0.5f, 0.5f, 1};
    case CritterkinRarity::Uncommon: break;
    }
    return kWhite;
}

/// The pet's picture on a disc of its rarity's colour.
Node& petPicture(Node& parent, const Critterkin& pet, float side) {
    // The disc is added before the picture so that it lies behind. For a side of 90 the disc is
    // 82.8 across and the picture 81.
    Node& display = look::box(parent, "Display", look::at(0, 0, Vec2(side)));
    Image& disc = look::picture(display, look::at(0, 0, Vec2(side * 0.92f)), Sprite::circle());
    disc.color = look::lighter(rarityTint(pet.rarity), 0.55f);
    disc.node().name = "Rarity";
    look::picture(display, look::at(0, 0, Vec2(side * 0.9f)), Sprite::load(pet.art)).node().name = "Picture";
    return display;
}

CTKGameRow& buildColumn(Node& parent) {
    Node& node = parent.addChild("Column");
    // The width is the full pitch, gap included, because the row that holds the columns adds no
    // gap of its own.
    node.setSize({kColumnPitch, kBoardHeight});
    return node.add<CTKGameRow>();
}

/// A tile hangs from its top edge above the column's base.
Node& tileNode(Node& column, std::string name) {
    Node& node = column.addChild(std::move(name));
    // With the anchor at the column's bottom and the pivot at the tile's top, the tile's height in
    // the column is that of its top edge, which is what slotHeight gives. The lowest slot is at
    // 114, so a tile of 104 there covers 10 to 114.
    node.anchorMin = node.anchorMax = anchor::kBottom;
    node.pivot = anchor::kTop;
    node.setSize({kTileWidth, static_cast<float>(kTileHeight)});
    return node;
}

CTKLetterTile& buildLetterTile(Node& column) {
    Node& node = tileNode(column, "Letter");
    const look::Theme& theme = look::theme();
    look::Slab& face = look::slab(node, {}, theme.tile, theme.lip, 22, 10);
    face.node().stretch();
    CTKLetterTile& tile = node.add<CTKLetterTile>();
    tile.myText = look::label(*face.face, {}, look::literal(""), 72, theme.ink);
    tile.myText->node().stretch();
    tile.image = face.faceImage;
    // The two looks hold a Ref and test it, so a call after the face is gone does nothing. They
    // ask for the theme at each change instead of keeping the colours of the moment the tile was
    // built.
    const Ref<look::Slab> slab = face;
    tile.onSelectedLook = [slab] {
        if (slab)
            slab->setColors(look::theme().accent, look::theme().accentLip());
    };
    tile.onDeselectedLook = [slab] {
        if (slab)
            slab->setColors(look::theme().tile, look::theme().lip);
    };
    Button& button = node.add<Button>();
    button.clicked.connect(&tile, [&tile] {
        screenPetSound(WGAudioDefinition::GeneralClip::SelectLevel);
        tile.OnClick();
    });
    return tile;
}

/// The pets' names are said in the player's language: "pet_cat" for the Cat.
std::string petNameKey(const std::string& name) {
    return "pet_" + engine::toLower(name);
}

CTKPetTile& buildPetTile(Node& column) {
    Node& node = tileNode(column, "Pet");
    look::plate(node, {}, Color::hex(0xFFFDF4).withAlpha(0.92f), 26).node().stretch();
    CTKPetTile& tile = node.add<CTKPetTile>();
    // The pet is not known while the tile is built, so the tile keeps this function and gets the
    // picture once it has a pet.
    tile.buildDisplay = [](Node& into, const Critterkin& pet) -> Node& {
        Node& display = petPicture(into, pet, static_cast<float>(kTileHeight) - 14);
        // Raises the picture to make room for the name. The tag's centre, 44 below the display's,
        // then lies 38 below the tile's, so its 26 units span -51 to -25, just inside the tile's
        // lower edge at -52.
        display.anchoredPosition.y = 6;
        // A name tag, as a shelter has on every pen.
        Label& tag = look::label(display, look::at(0, -44, {kTileWidth, 26}), look::Text(petNameKey(pet.name)), 22,
                                 look::theme().ink);
        tag.node().name = "Name";
        return display;
    };
    // Sits on the upper right corner: 50 units around (44, 34) reach 69 and 59, which is 7 past
    // the tile's half width of 62 and half height of 52.
    Node& badge = look::box(node, "Moves", look::at(44, 34, Vec2(50)));
    look::picture(badge, {}, Sprite::circle()).node().stretch();
    badge.getInChildren<Image>()->color = look::kAlert;
    tile.myText = look::label(badge, {}, look::literal(""), 34, kWhite);
    tile.myText->node().stretch();
    // The whole badge is handed over, not just the label, so that the red disc goes out of sight
    // together with the number.
    tile.movesBadge = badge;
    tile.myText->text = {};
    return tile;
}

CTKWordDisplayTile& buildDisplayTile(Node& display) {
    // The size must equal kSlot in buildGame, or the picked tiles drift off the slots drawn
    // beneath them.
    look::Tile& face = look::tile(display, look::sized(92, 92), "");
    face.node().name = "Picked";
    face.setSelected(true);
    CTKWordDisplayTile& tile = face.node().add<CTKWordDisplayTile>();
    tile.myText = face.letter;
    return tile;
}

void buildShelter(Node& scene) {
    Node& node = scene.addChild("CTKShelterController");
    // The node stays off until the list is full, because the shelter acts in onEnable and would
    // otherwise wake to an empty petPrefabs.
    node.setActive(false);
    CTKShelterController& shelter = node.add<CTKShelterController>();
    for (const PetKind& kind : petKinds()) {
        // Each kind lives on a node of its own below the shelter's, which keeps the pets that
        // petPrefabs refers to in the scene.
        Node& kindNode = node.addChild(kind.name);
        Critterkin& pet = kindNode.add<Critterkin>();
        pet.art = kind.art;
        pet.name = kind.name;
        pet.type = kind.type;
        pet.rarity = kind.rarity;
        shelter.petPrefabs.push_back(pet);
    }
    node.setActive(true);
}

void buildMain(Node& stage, UIScreenController& all) {
    CTKMainScreen& screen = addScreen<CTKMainScreen>(stage, all, UIScreenController::MainScreenId);
    buildMainScreen(stage, {.extra = [&screen](Node& on) {
                        // Six pictures of 150 with five gaps of 12 take 960 of the 1000 units; a
                        // seventh kind would need 1122 and a smaller picture.
                        Node& friends = look::row(on, "Friends", look::bottom(0, 860, {1000, 170}), 12);
                        for (const PetKind& kind : petKinds())
                            look::picture(friends, look::sized(150, 150), Sprite::load(kind.art));
                        screen.playButton =
                            look::mainButton(on, look::bottom(0, 520, {620, 176}), look::Text("pets_play"),
                                             [&screen] { screen.OnPlayButtonClicked(); });
                        // The bot looks for this name to get from the main screen to the board.
                        screen.playButton->node().name = "Play";
                        screen.dailyChallengeButton =
                            look::secondaryButton(on, look::bottom(0, 360, {520, 120}), look::Text("pets_daily"),
                                                  [&screen] { screen.OnDailyChallengeButtonClicked(); });
                        screen.dailyChallengeButton->node().name = "DailyChallenge";
                    }});
}

/// Lays the screen out in the play area. In a tall window the word's shelf stands under the top bar, the bed over
/// the bottom, and Submit below the bed. In a wide window the bed takes a column of its own on the left, as tall as
/// the area, and the shelf with Submit under it stands in the right one, centred in its height.
void fitPlayArea(Node& stage, Node& shelf, Node& boardPanel, Node& bed, Node& submit) {
    // The layout keeps references to the four nodes, so they must live as long as the stage's play
    // area. It sets both place and scale in either shape of window, so that a change from wide to
    // tall leaves nothing of the other layout behind.
    PlayArea& area = stage.getOrAdd<PlayArea>();
    area.layout = [&area, &shelf, &boardPanel, &bed, &submit](const Rect& room) {
        const Vec2 panel = boardPanel.size();
        if (area.wide()) {
            // The shelf and Submit grow a little beside a bed grown to the window's height.
            constexpr float kGap = 80, kControls = 1.3f;
            // Measured at the grown size: the shelf of 768 is wider than the Submit of 520, so the
            // controls ask for 768 * 1.3 = 998.4.
            const float controlsWidth = std::max(shelf.size().x, submit.size().x) * kControls;
            const BesideControls columns = boardBesideControls(area.wideArea(), panel, controlsWidth);
            // The board panel and the bed are siblings, so both get the same centre and scale;
            // moving one alone would pull the hollow out of its frame.
            for (Node* part : {&boardPanel, &bed}) {
                part->place(anchor::kCenter, columns.board.center, part->size());
                part->scale = Vec2(columns.board.scale);
            }
            // The shelf of 136, the gap of 80 and Submit of 130 make 346, or 449.8 when grown.
            // Half of that above the room's centre is the top, which puts the shelf's centre 136.5
            // above the middle and Submit's 140.4 below it.
            const float stack = (shelf.size().y + kGap + submit.size().y) * kControls;
            const float top = room.center().y + stack / 2;
            shelf.place(anchor::kCenter, {columns.controlsX, top - shelf.size().y * kControls / 2}, shelf.size());
            submit.place(anchor::kCenter, {columns.controlsX, top - stack + submit.size().y * kControls / 2},
                         submit.size());
            shelf.scale = submit.scale = Vec2(kControls);
            return;
        }
        // From the stage's top and bottom, as the bed's tiles were measured for.
        constexpr float kShelfBelowTop = 300, kBedAboveBottom = 250, kSubmitAboveBottom = 140;
        // The room given here leaves out the top bar and the margins, so they are added back to
        // reach the stage's own edges.
        const float top = room.max.y + look::kTopBarHeight + PlayArea::kMargin;
        const float bottom = room.min.y - PlayArea::kMargin;
        shelf.place(anchor::kCenter, {0, top - kShelfBelowTop}, shelf.size());
        // The bed's lower edge is 250 above the bottom. Submit, centred at 140 and 130 high, ends
        // at 205, and the panel reaches 14 below the bed to 236, so 31 units stay free between
        // them.
        const float bedY = bottom + kBedAboveBottom + bed.size().y / 2;
        for (Node* part : {&boardPanel, &bed}) {
            part->place(anchor::kCenter, {0, bedY}, part->size());
            part->scale = Vec2(1);
        }
        submit.place(anchor::kCenter, {0, bottom + kSubmitAboveBottom}, submit.size());
        shelf.scale = submit.scale = Vec2(1);
    };
}

void buildGame(Node& stage, UIScreenController& all, CTKGameUIController& board) {
    CTKGameplayScreen& screen = addScreen<CTKGameplayScreen>(stage, all, UIScreenController::GameScreenId);
    look::TopBar bar = look::topBar(
        stage, look::icon::kPause, [] { showPopup("WGSettingsPopup"); }, look::Text("pets_title"));
    // The bot's way to a fresh board begins with a button of this name.
    bar.button->node().name = "Pause";
    look::pressOnEscapeWithoutPopups(*bar.button);
    screen.curLevelText = bar.title;
    // The game's name takes all the room between the button and the balance, where a popup's copy of the counter
    // lies too, so that in Spanish it keeps nearly its size.
    constexpr float kTitleGap = 24;
    const Node& button = bar.button->node();
    const float from = button.localPosition().x + button.size().x / 2 + kTitleGap;
    // The counter's offset is its centre measured from the bar's right end, so half the bar's
    // width turns it into the bar's own coordinates, and half the counter's width leads to its
    // left edge. With limits of -400 and 200 the title would be 600 wide around -100.
    const float to =
        look::kCoinCounterPlace.offset.x + bar.node->size().x / 2 - look::kCoinCounterPlace.size.x / 2 - kTitleGap;
    bar.title->node().place(anchor::kCenter, {(from + to) / 2, 0}, {to - from, 100});

    // The picked word: a shelf with a slot for each letter a word may have, which the picked tiles fill from the
    // left.
    constexpr float kSlot = 92, kSlotGap = 10;
    // Seven slots of 92 and six gaps of 10 make 704; the shelf adds 64, which leaves 32 at either
    // side.
    constexpr float kSlots = kSlot * CTKGameUIController::kMostPicks + kSlotGap * (CTKGameUIController::kMostPicks - 1);
    look::Slab& shelf = look::panel(stage, look::top(0, -300, {kSlots + 64, kSlot + 44}));
    shelf.node().name = "WordShelf";
    Node& slots = look::row(*shelf.face, "Slots", look::at(0, 0, {kSlots, kSlot}), kSlotGap);
    for (int i = 0; i < CTKGameUIController::kMostPicks; ++i)
        look::plate(slots, look::sized(kSlot, kSlot), look::theme().well(), std::floor(kSlot * 0.2f));
    // Has the same place, size and gap as the row of slots, so each picked letter lies exactly on
    // a slot.
    Node& display = look::row(*shelf.face, "Word", look::at(0, 0, {kSlots, kSlot}), kSlotGap);
    // From the left, a word of two letters covers the first two slots; centred, it would fall
    // between slots whenever the number of free ones is odd.
    display.get<LineLayout>()->alignment = anchor::kLeft;
    CTKWordDisplay& word = display.add<CTKWordDisplay>();
    word.ctkWordDisplayTilePrefab = buildDisplayTile;

    // The garden bed the columns stand in, a hollow in an opaque board; tiles drop in from above its top edge.
    const Vec2 bedSize{kColumnPitch * 7 + 40, kBoardHeight + 30};
    // The panel is 28 larger than the bed both ways, a rim of 14 all round. The zero offsets here
    // and below are only a start: fitPlayArea's layout sets the real places.
    Node& boardPanel = look::panel(stage, look::bottom(0, 0, bedSize + Vec2(28))).node();
    boardPanel.name = "Board";
    // The bot finds letter tiles by this name in their path and takes the node for the puzzle, so
    // it must stay the same on both sides.
    Node& bed = look::box(stage, "Bed", look::bottom(0, 0, bedSize));
    look::plate(bed, {}, look::darker(look::theme().well(), 0.12f), 30).node().stretch();
    // Cuts off what lies outside the bed, so that tiles on their way in are not seen above it.
    bed.add<Mask>();
    // The centre at 15 + 430 = 445 is the middle of the bed's 890, which leaves 15 below the
    // columns and 15 above them.
    Node& columns =
        look::row(bed, "Columns", look::bottom(0, 15 + kBoardHeight / 2, {kColumnPitch * 7, kBoardHeight}), 0);

    look::Button& submit =
        look::accentButton(stage, look::bottom(0, 0, {520, 130}), look::Text("pets_submit"), [&board] {
            screenPetSound(WGAudioDefinition::GeneralClip::WordFound);
            board.SubmitWord();
        });
    submit.node().name = "Submit";
    // Starts hidden, as no word is picked yet; the board gets the node below as its submitButton.
    submit.node().setActive(false);
    fitPlayArea(stage, shelf.node(), boardPanel, bed, submit.node());

    // All of this must be set before the board's Init, which builds its columns and tiles from
    // these nodes and functions.
    board.columnParent = columns;
    board.submitButton = submit.node();
    board.myDisplay = word;
    // Replaces the controller's default of 100 with the height tileNode gives the tiles; if the
    // two differed, the slots would no longer fit the tiles.
    board.tileHeight = kTileHeight;
    board.makeColumn = buildColumn;
    board.makeTile = buildLetterTile;
    board.makePetTile = buildPetTile;
}

} // namespace

// The table is built at the first call and stays, so the reference can be kept. A new kind needs
// its picture and a text under "pet_" and its name in small letters. Rarity is drawn before the
// pet, so the kinds of one rarity share its odds: the Cat and the Dog share 55 in 100, while the
// Lizard has the 2 of UltraRare to itself.
const std::vector<PetKind>& petKinds() {
    static const std::vector<PetKind> kinds{
        {"art/pets/cat", "Cat", CritterkinType::Cat, CritterkinRarity::Common},
        {"art/pets/dog", "Dog", CritterkinType::Dog, CritterkinRarity::Common},
        {"art/pets/bunny", "Bunny", CritterkinType::Bunny, CritterkinRarity::Uncommon},
        {"art/pets/hamster", "Hamster", CritterkinType::Rodant, CritterkinRarity::Uncommon},
        {"art/pets/turtle", "Turtle", CritterkinType::Turtle, CritterkinRarity::Rare},
        {"art/pets/lizard", "Lizard", CritterkinType::Reptile, CritterkinRarity::UltraRare},
    };
    return kinds;
}

void CTKMainScreen::Initialize() {
    UIScreen::Initialize();
    node().setActive(true);
}

void CTKMainScreen::OnShowing(const std::string& /*data*/) {
    // Shown only where a challenge can be played.
    if (dailyChallengeButton) {
        // Asked again each time the screen shows; without a behavior the button is hidden too.
        GameBehavior* behavior = App::getBehavior();
        dailyChallengeButton->node().setActive(behavior && behavior->DailyChallengeSupported());
    }
}

// Starts a new board with default level data even when an earlier one still stands, which the bot
// relies on to get rid of leftover picks.
void CTKMainScreen::OnPlayButtonClicked() {
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::GameScreenId);
    if (CTKGameUIController* board = CTKGameUIController::Instance())
        board->Init(CTKLevelData());
    if (CritterkinController* modes = CritterkinController::Instance())
        modes->Init(CritterkinGameMode::ChapterMode);
}

void CTKMainScreen::OnDailyChallengeButtonClicked() {
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::GameScreenId);
    if (CritterkinController* modes = CritterkinController::Instance())
        modes->Init(CritterkinGameMode::DailyChallenge);
}

// Returns to a board that already has columns and leaves it as it is; only without one does the
// player land on the main screen.
void CritterkinBehavior::PlayGame() {
    const CTKGameUIController* board = CTKGameUIController::Instance();
    ShowScreen(board && !board->currentRows.empty() ? UIScreenController::GameScreenId
                                                    : UIScreenController::MainScreenId);
}

std::vector<HelpPage> CritterkinBehavior::HowToPlayPages() {
    // The drawing function takes its letters and flag by value, because it runs when a help page
    // is drawn, after this method has returned.
    const auto columns = [](std::string letters, bool withPet) {
        return [letters, withPet](Node& picture) {
            for (std::size_t i = 0; i < letters.size(); ++i) {
                // Centres the row on 0: the five letters of "catsd" stand at -260, -130, 0, 130
                // and 260. The first three are shown as picked and spell "cat".
                const float x = (static_cast<float>(i) - static_cast<float>(letters.size() - 1) / 2) * 130;
                look::Tile& tile = look::tile(picture, look::at(x, -90, Vec2(116)), std::string(1, letters[i]));
                tile.setSelected(i < 3);
            }
            if (withPet)
                look::picture(picture, look::at(0, 90, Vec2(180)), Sprite::load("art/pets/bunny"));
        };
    };
    return {{"help_pets_words",
             "Tap letters anywhere on the board to spell a word of three letters or more. "
             "Submit appears when the word is in the dictionary.",
             columns("catsd", false)},
            {"help_pets_rescue",
             "Used letters drop out and the rest fall. A pet that reaches the bottom of its column "
             "is rescued; a pet whose count runs out wanders off. Empty columns fill up again.",
             columns("dog", true)}};
}

void buildCritterkinScene(Node& scene) {
    // Shared by the hooks through a reference to this local, so they have to run before the
    // function returns, and in order: the first fills it, the game screen uses it and the last
    // switches its node on.
    Ref<CTKGameUIController> board;
    buildSingleScreenScene(scene,
                           {.beforeScreens =
                                [&board](Node& root) {
                                    root.addChild("BurrowlyWordList").add<BurrowlyWordList>();
                                    root.addChild("CritterkinController").add<CritterkinController>();
                                    buildShelter(root);
                                    Node& node = root.addChild("CTKGameUIController");
                                    // Kept off while the screens are built, so that the controller
                                    // does not wake before buildGame has given it its nodes and
                                    // builders.
                                    node.setActive(false);
                                    board = node.add<CTKGameUIController>();
                                },
                            .main = buildMain,
                            .game = [&board](Node& stage, UIScreenController& all) { buildGame(stage, all, *board); },
                            .afterScreens = [&board](Node&) { board->node().setActive(true); },
                            .wordPuzzles = true});
}

} // namespace Critterkin
