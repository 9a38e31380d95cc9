#include "states/playstate.h"

#include <cstddef>

#include "resources/bitmapmanager.h"
#include "resources/contentfile.h"
#include "resources/soundmanager.h"
#include "shell/audio.h"
#include "shell/gamemanager.h"
#include "shell/gamestatemanager.h"
#include "shell/gametimer.h"
#include "shell/input.h"
#include "shell/message.h"
#include "shell/screensaver.h"
#include "sprites/backgroundprop.h"
#include "sprites/boss.h"
#include "sprites/enemy.h"
#include "sprites/gamebackground.h"
#include "sprites/powerup.h"
#include "sprites/ship.h"
#include "states/creditstate.h"
#include "states/gameoverstate.h"
#include "states/hudband.h"
#include "states/playevents.h"
#include "weapons/projectilefactory.h"
#include "weapons/weaponfactory.h"
#include "world/enemyfactory.h"
#include "world/propfactory.h"
#include "world/stagetable.h"

Ship* PlayState::ship = nullptr;
int32_t PlayState::currentLevel = 0;

namespace {

struct PictureFile {
    BitmapKeys key;
    const char* file;
    // Frames side by side in the sheet: the picture must be at least this many pixels wide,
    // or the animation cut from it has frames without width.
    int frames;
};

// Loaded by init() in this order; the backdrop is loaded with each stage. The beam is drawn
// whole, but its collision box is a quarter of its width. The enemies' vulcan shots have a
// sheet of their own, of the player's frame size (the shot's box is measured on the
// player's), so that no one mistakes them for the player's.
constexpr PictureFile PICTURES[] = {
    {BMP_SHIP, "graphics/kv.bmp", 4},
    {BMP_VULCAN, "graphics/vulcan.bmp", 4},
    {BMP_HOSTILE_VULCAN, "graphics/hostile_vulcan.bmp", 4},
    {BMP_BEAM, "graphics/beam.bmp", 4},
    {BMP_ASTEROID_FLYING, "graphics/asteroid_flying.bmp", 4},
    {BMP_ASTEROID_HIT, "graphics/asteroid_hit.bmp", 4},
    {BMP_ASTEROID_DESTROYED, "graphics/asteroid_destroyed.bmp", 4},
    {BMP_BULLET_HEAD_FLYING, "graphics/bullet_head_flying.bmp", 4},
    {BMP_BULLET_HEAD_HIT, "graphics/bullet_head_hit.bmp", 4},
    {BMP_EXPLOSION, "graphics/explosion.bmp", 4},
    {BMP_SWIRL_FLYING, "graphics/swirl_flying.bmp", 4},
    {BMP_SWIRL_HIT, "graphics/swirl_hit.bmp", 4},
    {BMP_BOSS1_NORMAL, "graphics/boss1_normal.bmp", 4},
    {BMP_BOSS1_HIT, "graphics/boss1_hit.bmp", 4},
    {BMP_BOSS1_DYING, "graphics/boss1_dying.bmp", 4},
    {BMP_POWER_UP, "graphics/power_up.bmp", 4},
    {BMP_SPACE_JUNKS, "graphics/spacejunks.bmp", 1},
};

// Ship set-up: position, box, pixels per tick, recovery taken off per tick, and a recovery
// counter of 1000 so the ship starts out protected for its first 66 ticks.
constexpr int SHIP_WIDTH = 50;
constexpr int SHIP_HEIGHT = 40;
constexpr int SHIP_SPEED = 3;
constexpr int SHIP_RECOVERY_RATE = 15;
constexpr int SHIP_START_RECOVERY = 1000;

// A step that ends with the ship's top at this row or above is undone: the heads-up band
// covers the rows above it.
constexpr int TOP_LIMIT = 20;

constexpr int ENEMY_CONTACT_DAMAGE = 10;
constexpr int ENEMY_DAMAGE_FROM_CONTACT = 1;
constexpr int BOSS_CONTACT_DAMAGE = 30;
constexpr int ENEMY_SCORE = 10;
constexpr int BOSS_SCORE = 1000;

} // namespace

PlayState* PlayState::getInstance() {
    return new PlayState();
}

PlayState::~PlayState() {
    BitmapManager::removeAll();
    SoundManager::removeAllSample();
    SoundManager::removeAllMIDI();
    if (ship) {
        delete ship;
        ship = nullptr;
    }
}

void PlayState::init() {
    currentLevel = firstStage;
    GameManager::game_score = 0;

    for (const PictureFile& picture : PICTURES) {
        BitmapManager::addBitmap(picture.key, picture.file, picture.frames);
    }
    SoundManager::addSample(SFX_METEOR_DESTROYED, "sfx/meteordestroyed.wav");
    SoundManager::addSample(SFX_VULCAN, "sfx/vulcan.wav");
    SoundManager::addSample(SFX_BEAM, "sfx/beam.wav");
    SoundManager::addSample(SFX_POWER_UP, "sfx/power_up.wav");
    // Every stage's songs now: their instruments are read once, below.
    for (const Stage& stage : StageTable::all()) {
        SoundManager::addMIDI(stage.songKey, stage.song);
        SoundManager::addMIDI(stage.bossSongKey, stage.bossSong);
    }
    // The fanfare is a bonus: without its file the stage is cleared in silence.
    SoundManager::addOptionalMIDI(MIDI_VICTORY, "music/victory.mid");
    // Before the first tick: the boss's song and the fanfare then start without a stall.
    Audio::loadSongPatches();

    // A missing ship picture gives an animation without frames, never a read of the null
    // bitmap; run() refuses to play in that case.
    ship = new Ship(50, 50, SHIP_WIDTH, SHIP_HEIGHT, SHIP_SPEED, SHIP_RECOVERY_RATE,
                    SHIP_START_RECOVERY, STATUS_ALIVE, SHIP_LIFE);
    ship->addWeapon(WEAPON_VULCAN_GUN, WeaponFactory::getWeapon(WEAPON_VULCAN_GUN));
    ship->setCurrentWeapon(WEAPON_VULCAN_GUN);
    ship->move(0, GameManager::GAME_HEIGHT / 2);
}

std::vector<std::string> PlayState::missingPictures() const {
    std::vector<std::string> missing;
    for (const PictureFile& picture : PICTURES) {
        if (!BitmapManager::getBitmap(picture.key)) {
            missing.emplace_back(picture.file);
        }
    }
    // A backdrop joins the registry only with its stage; loading each once here is the only
    // way to know beforehand.
    for (const Stage& stage : StageTable::all()) {
        const OwnedBitmap picture(
            ContentFile::loadPicture(stage.backdrop, BACKGROUND_MIN_WIDTH, BACKGROUND_MIN_HEIGHT));
        if (!picture) {
            missing.emplace_back(stage.backdrop);
        }
    }
    return missing;
}

void PlayState::run() {
    playedTicks = 0;
    PlayEvents::announceGameStarted({replay});
    const std::vector<std::string> missing = missingPictures();
    if (!missing.empty()) {
        std::string names;
        for (const std::string& file : missing) {
            names += (names.empty() ? "" : ", ") + file;
        }
        Message::show("Korvash cannot start the game: missing picture files: %s", names.c_str());
        PlayEvents::announceGameEnded(gameEnd());
        return;
    }

    loadLevel(currentLevel);
    Audio::playMidi(levelMusic, 0);
    // A loss of focus while the title showed is not this game's.
    Input::forgetFocusLoss();
    bool playing = true;
    // Escape held as the game begins (in the set the title took) leaves it at once.
    while (playing && !Input::held(Input::KEYS_LEAVE) && !GameManager::closeRequested()) {
        GameTimer::waitForTick();
        while (playing && GameTimer::game_ticker > 0 && !GameManager::closeRequested()) {
            playing = tick();
        }
    }
    // Play presents without clearing (the next tick paints over the old frame); the screens
    // that follow draw on black.
    clear_bitmap(GameManager::buffer);
    unloadLevel(currentLevel);
    PlayEvents::announceGameEnded(gameEnd());
}

PlayEvents::GameEnd PlayState::gameEnd() const {
    PlayEvents::GameEnd end;
    if (shipDestroyedTick >= 0) {
        end.ending = PlayEvents::Ending::DESTROYED;
    } else if (GameManager::closeRequested()) {
        end.ending = PlayEvents::Ending::CLOSED;
    } else if (gameCleared) {
        end.ending = PlayEvents::Ending::CLEARED;
    } else {
        end.ending = PlayEvents::Ending::LEFT;
    }
    end.stage = currentLevel;
    end.score = GameManager::game_score;
    end.ticks = playedTicks;
    end.replay = replay;
    return end;
}

bool PlayState::tick() {
    Input::beginTick(Input::Screen::PLAY);
    if (pauseStep()) {
        if (Input::held(Input::KEYS_LEAVE)) {
            return false;
        }
        overlay.drawPaused(GameManager::buffer);
        --GameTimer::game_ticker;
        GameManager::blitBuffer();
        return true;
    }
    ScreenSaver::playTick();
    if (!ship->isDestroyed()) {
        readKeyboard();
    }
    if (Input::held(Input::KEYS_LEAVE)) {
        return false;
    }

    backgroundStep();
    ship->update();
    for (const auto& prop : PropFactory::propPool) {
        prop->update();
        prop->draw();
    }
    powerUpStep();
    enemyStep();
    projectileStep();
    bossContact();
    shipDestructionStep();
    ship->draw();
    if (boss && !boss->isDead()) {
        boss->update();
        boss->draw();
    }

    ++tickCount;
    ++playedTicks;
    --GameTimer::game_ticker;
    drawHeadsUpDisplay();
    stageClearStep();
    drawOverlays();
    overlay.present();

    // tickCount already counts this tick: this is tick tickCount - 1.
    if (shipDestroyedTick >= 0 && tickCount - 1 - shipDestroyedTick >= GAME_OVER_DELAY) {
        clear_bitmap(GameManager::buffer);
        GameStateManager::runNested(GameOverState::getInstance());
        return false;
    }
    if (stageCleared && !ship->isDestroyed()) {
        return afterStageClear();
    }
    return true;
}

bool PlayState::afterStageClear() {
    // tickCount already counts this tick, as above.
    const int since = tickCount - 1 - stageClearedTick;
    if (!gameCleared) {
        if (since >= NEXT_STAGE_DELAY) {
            beginNextStage();
        }
        return true;
    }
    if (since < ENDING_DELAY) {
        return true;
    }
    clear_bitmap(GameManager::buffer);
    GameStateManager::runNested(CreditState::getClosingInstance());
    return false;
}

void PlayState::beginNextStage() {
    unloadLevel(currentLevel);
    ++currentLevel;
    stageCleared = false;
    stageClearedTick = -1;
    const int life = ship->getLife();
    ship->setLife(life + (SHIP_LIFE - life) / 2);
    ship->move(0, GameManager::GAME_HEIGHT / 2);
    ship->protect(SHIP_START_RECOVERY);
    loadLevel(currentLevel);
    Audio::playMidi(levelMusic, 0);
}

void PlayState::backgroundStep() {
    // The buffer holds the last frame (see PlayOverlay::present): cleared unless the
    // backdrop paints every pixel anyway. (Its first scroll step decides that, so the first
    // tick clears once more than it needs to.)
    if (!background || !background->coversScreen()) {
        clear_bitmap(GameManager::buffer);
    }
    if (background) {
        background->update();
        background->draw();
    }
}

void PlayState::shipDestructionStep() {
    if (ship->isDestroyed() || ship->getLife() > 0) {
        return;
    }
    ship->destroy();
    shipDestroyedTick = tickCount;
    PlayEvents::announceShipDestroyed(GameManager::game_score);
    // The game is lost: no song plays on under the explosion, and the boss starts none.
    Audio::stopMidi();
    if (boss) {
        boss->forgoMusic();
    }
}

bool PlayState::shipCanBeHit() const {
    return !ship->isDestroyed() && !ship->isRecovering();
}

bool PlayState::pauseStep() {
    const bool pauseKey = Input::held(Input::KEYS_PAUSE);
    const bool pressed = pauseKey && !pauseKeyHeld;
    pauseKeyHeld = pauseKey;
    if (!paused && (pressed || Input::held(Input::KEYS_FOCUS_LOST))) {
        paused = true;
        overlay.keepShownFrame(GameManager::buffer);
        Audio::pauseMidi();
    } else if (paused && pressed) {
        paused = false;
        Audio::resumeMidi();
        // Only this call's tick is played: the game never races to catch up on the pause.
        GameTimer::game_ticker = 1;
    }
    return paused;
}

// The stage is cleared in the first tick that ends with the boss dead and the ship not
// destroyed. A ship destroyed in that tick or before wins: no banner. The bonus for the
// life left is in the score the announcement and the banner give.
void PlayState::stageClearStep() {
    if (!stageCleared && boss && boss->isDead() && !ship->isDestroyed()) {
        stageCleared = true;
        stageClearedTick = tickCount - 1;
        gameCleared = currentLevel >= StageTable::COUNT;
        lifeBonus = ship->getLife() * LIFE_BONUS_PER_POINT;
        GameManager::game_score += lifeBonus;
        PlayEvents::announceStageCleared(currentLevel, GameManager::game_score);
        // Replaces the boss's song; without the fanfare's file this only stops it.
        Audio::playMidi(SoundManager::getMIDI(MIDI_VICTORY), 0);
    }
}

// Below the heads-up band; the band itself stays as written.
void PlayState::drawOverlays() {
    BITMAP* buffer = GameManager::buffer;
    if (boss && !boss->isDead() && boss->x < GameManager::GAME_WIDTH &&
        boss->x + boss->getWidth() > 0) {
        overlay.drawBossBar(buffer, boss->getLife(), bossFullLife);
    }
    if (ship->isDestroyed()) {
        overlay.drawGameOver(buffer, static_cast<int>(GameManager::game_score));
    } else if (stageCleared) {
        PlayOverlay::StageClearBanner banner;
        banner.score = static_cast<int>(GameManager::game_score);
        banner.lifeLeft = ship->getLife();
        banner.lifeBonus = lifeBonus;
        banner.nextStage = gameCleared ? 0 : currentLevel + 1;
        overlay.drawStageClear(buffer, banner);
    }
    // Where the game places among the player's best; a replay is nobody's new game.
    if ((ship->isDestroyed() || stageCleared) && !replay) {
        overlay.drawPlace(buffer, PlayEvents::askPlace(GameManager::game_score));
    }
}

// Each key moves the ship by its speed; a step that crosses an edge is taken back.
void PlayState::readKeyboard() {
    const int speed = ship->getSpeed();
    if (Input::held(Input::KEYS_LEFT)) {
        ship->move(ship->getX() - speed, ship->getY());
        if (ship->getX() <= 0) {
            ship->move(ship->getX() + speed, ship->getY());
        }
    }
    if (Input::held(Input::KEYS_DOWN)) {
        ship->move(ship->getX(), ship->getY() + speed);
        if (ship->getY() + ship->getHeight() >= GameManager::GAME_HEIGHT) {
            ship->move(ship->getX(), ship->getY() - speed);
        }
    }
    if (Input::held(Input::KEYS_RIGHT)) {
        ship->move(ship->getX() + speed, ship->getY());
        if (ship->getX() + ship->getWidth() >= GameManager::GAME_WIDTH) {
            ship->move(ship->getX() - speed, ship->getY());
        }
    }
    if (Input::held(Input::KEYS_UP)) {
        ship->move(ship->getX(), ship->getY() - speed);
        if (ship->getY() <= TOP_LIMIT) {
            ship->move(ship->getX(), ship->getY() + speed);
        }
    }
    if (Input::held(Input::KEYS_FIRE)) {
        ship->fireWeapon();
    }
}

// Collected power-ups stay in the pool, frozen and hidden. The ship collects them while it
// recovers too, but not once destroyed.
void PlayState::powerUpStep() {
    for (const auto& powerUp : PowerUp::powerUpPool) {
        if (!powerUp->isActive()) {
            continue;
        }
        powerUp->update();
        powerUp->draw();
        if (!ship->isDestroyed() && ship->collides(powerUp.get())) {
            powerUp->makeInactive();
            ship->upgradeWeapon();
            Audio::playEffect(SoundManager::getSample(SFX_POWER_UP));
        }
    }
}

// Only the first enemy in pool order that touches the ship hurts it: the hit makes the ship
// recover, which protects it from the rest. A dying enemy still hurts; contact scores
// nothing. Dead enemies stay where they died until the level ends, unless already far left.
void PlayState::enemyStep() {
    auto& pool = EnemyFactory::enemyPool;
    // Each enemy's step is over when it is noted: the grid the projectile step asks then
    // reads only the noted few, not the whole pool a second time.
    enemyGrid.beginNotes();
    for (std::size_t i = 0; i < pool.size();) {
        Enemy* enemy = pool[i].get();
        if (!enemy->isDead()) {
            enemy->update();
            enemy->draw();
            if (!enemy->isDead() && shipCanBeHit() && ship->collides(enemy)) {
                ship->takeDamage(ENEMY_CONTACT_DAMAGE);
                enemy->takeDamage(ENEMY_DAMAGE_FROM_CONTACT);
            }
        }
        if (enemy->getX() < -GameManager::GAME_WIDTH) {
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            enemyGrid.note(i, *enemy);
            ++i;
        }
    }
    enemyGrid.endNotes(pool);
}

// A shot that has hit something stays in the pool for the rest of the tick, inactive and no
// longer drawn, and is deleted by the next pass; so is one whose top-left corner has left
// the screen. The player's shots test the boss first, then the enemies in pool order, and
// hit at most one target.
void PlayState::projectileStep() {
    // The enemies have moved in the enemy step; they stand still for the rest of the tick.
    enemyGrid.invalidate();
    auto& pool = ProjectileFactory::projectilePool;
    for (std::size_t i = 0; i < pool.size();) {
        Projectile* shot = pool[i].get();
        if (!(shot->isVisible() && shot->isActive())) {
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        shot->update();
        shot->draw();

        if (shot->isHostile() && shipCanBeHit() && ship->collides(shot)) {
            ship->takeDamage(shot->getPower());
            shot->makeInactive();
        }

        // The rules' conditions have no side effects; the cheap ones go first.
        if (boss && shot->isActive() && !shot->isHostile() && !boss->isDead() && !boss->isDying() &&
            boss->collides(shot)) {
            boss->takeDamage(shot->getPower());
            shot->makeInactive();
            if (!boss->isAlive()) {
                GameManager::game_score += BOSS_SCORE;
            }
        }

        if (Enemy* enemy = enemyHitBy(shot)) {
            enemy->takeDamage(shot->getPower());
            shot->makeInactive();
            // Every hit on a retreating enemy scores too: it is not alive either.
            if (!enemy->isAlive()) {
                GameManager::game_score += ENEMY_SCORE;
            }
        }
        ++i;
    }
    // The notes describe this tick's enemy step only.
    enemyGrid.forgetNotes();
}

Enemy* PlayState::enemyHitBy(Projectile* shot) {
    return enemyGrid.firstHit(EnemyFactory::enemyPool, shot);
}

// The boss takes nothing from contact; a dying boss still hurts.
void PlayState::bossContact() {
    if (boss && !boss->isDead() && shipCanBeHit() && boss->collides(ship)) {
        ship->takeDamage(BOSS_CONTACT_DAMAGE);
    }
}

void PlayState::drawLifeBar(int left, int top, int length, int bottom, BITMAP* bitmap) {
    HudBand::drawLifeBar(bitmap, left, top, length, bottom);
}

HudValues PlayState::hudValues() const {
    Weapon* gun = ship->getCurrentWeapon();
    return {ship->getLife(), gun->getWeaponName(), static_cast<int>(GameManager::game_score),
            gun->getWeaponLevel()};
}

void PlayState::drawHeadsUpDisplay() {
    hud.draw(GameManager::buffer, GameManager::GAME_WIDTH, hudValues(),
             static_cast<int>(GameTimer::game_ticker.load()));
}
