/*
 * Makes the kit's decorations: particle bursts, turning rays, a pointing hand and two scale
 * tweens. The makers add a node to the parent and leave its lifetime to the caller, except
 * sparkleAt, which destroys its own. StayInView, popIn and bump all write a node's scale, so they
 * should not be mixed carelessly on one node.
 */
#include "ui/look/Effects.h"

#include "engine/scene/Camera.h"
#include "ui/behaviours/Motion.h"

using namespace engine;

namespace look {
namespace {

constexpr int kRayCount = 12;
constexpr float kRayTurnSeconds = 40;

} // namespace

Particles& confetti(Node& parent, At where) {
    Node& node = parent.addChild("Confetti", [&](Node& built) {
        built.place(where.anchor, where.offset + Vec2(0, 420), where.orSize({700, 60}).size);
        Particles& paper = built.add<Particles>();
        paper.sprite = Sprite::roundedRect(2);
        paper.colors.assign(kFestive.begin(), kFestive.end());
        paper.playOnEnable = true;
        // With the rate over the duration, a play throws about 70 + 24 * 1.5 = 106 pieces.
        paper.burst = 70;
        paper.rate = 24;
        paper.duration = 1.5f;
        paper.lifetime = {1.8f, 3};
        paper.speed = {500, 1300};
        paper.direction = {35, 145};
        paper.size = {22, 34};
        paper.aspect = 0.55f;
        paper.spin = {-400, 400};
        paper.gravity = {0, -800};
        paper.drag = 1.8f;
    });
    return *node.get<Particles>();
}

Particles& sparkles(Node& parent, At where) {
    Particles& stars = box(parent, "Sparkles", where).add<Particles>();
    stars.sprite = Sprite::load("art/ui/sparkle");
    stars.colors = {kWhite, kGold, lighter(kGold, 0.5f)};
    stars.burst = 10;
    stars.duration = 0;
    stars.lifetime = {0.4f, 0.75f};
    stars.speed = {220, 520};
    stars.size = {26, 52};
    stars.spin = {-180, 180};
    stars.endScale = 0.3f;
    stars.drag = 3;
    return stars;
}

void sparkleAt(Node& node) {
    Particles& stars = sparkles(node, at(0, 0, node.size() * 0.6f));
    // Keeps a layout on the target node from giving the stars a place among its children.
    stars.node().add<LayoutElement>().ignoreLayout = true;
    stars.play();
    // Waits for the longest lifetime, 0.75 seconds, so the last star is gone before its node is.
    stars.callLater(stars.lifetime.high, [&stars] { stars.node().destroy(); });
}

Node& rays(Node& parent, At where) {
    Node& node = box(parent, "Rays", where.orSize({1700, 1700}));
    // One turn in 40 seconds is 9 degrees a second.
    node.add<rotate>().rotateSpeed = -360 / kRayTurnSeconds;
    Mesh& mesh = node.add<Mesh>();
    mesh.color = theme().accent.withAlpha(0.5f);
    const Vec2 reach{node.size().x / 2, 0};
    // 24 rim points, 15 degrees apart and fully transparent, so each ray fades outwards.
    for (int edge = 0; edge < kRayCount * 2; ++edge)
        mesh.points.push_back({rotated(reach, 180.0f * static_cast<float>(edge) / kRayCount), kWhite.withAlpha(0)});
    // Pushed last, so its index is kRayCount * 2, which the triangles below rely on.
    mesh.points.push_back({{0, 0}, kWhite});
    // Ray 0 spans 0 to 15 degrees and ray 1 spans 30 to 45; the wedges between are left open.
    for (int ray = 0; ray < kRayCount; ++ray)
        mesh.indices.insert(mesh.indices.end(), {kRayCount * 2, ray * 2, ray * 2 + 1});
    return node;
}

Node& hand(Node& parent, At where) {
    Node& node = picture(parent, where, Sprite::load("art/ui/hand")).node();
    node.name = "Hand";
    // The fingertip within the picture, about which the rotation and StayInView's mirroring turn.
    node.pivot = {0.375f, 0.95f};
    node.rotation = 20;
    node.add<StayInView>();
    return node;
}

void StayInView::onLateFrame() {
    Node& piece = node();
    // Drops the sign left by the last frame, so each frame chooses afresh while a tween may still
    // change the size.
    const Vec2 magnitude = glm::abs(piece.scale);
    const Rect view = screen::view();
    // The first way round that overflows least, so that a piece that fits keeps its own.
    Vec2 best = magnitude;
    float least = std::numeric_limits<float>::max();
    for (const Vec2& way : {Vec2(1, 1), Vec2(-1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
        piece.scale = magnitude * way;
        const Rect drawn = piece.worldRect();
        const float overflow = std::max(0.0f, view.min.x - drawn.min.x) + std::max(0.0f, drawn.max.x - view.max.x) +
                               std::max(0.0f, view.min.y - drawn.min.y) + std::max(0.0f, drawn.max.y - view.max.y);
        // The small margin keeps rounding from flipping the piece between two equally good ways.
        if (overflow < least - 1e-4f) {
            least = overflow;
            best = piece.scale;
        }
    }
    piece.scale = best;
}

Tween popIn(Node& node, float delay) {
    // Hides the node at once, also during the delay.
    node.scale = {0, 0};
    return tween(node).scale(1, 0.35f).ease(Ease::OutBack).delay(delay);
}

Tween bump(Node& node) {
    // Starts from 1, so bumps in quick succession do not add up.
    node.scale = {1, 1};
    return sequence(&node).append(tween(node).scale(1.18f, 0.09f)).append(tween(node).scale(1, 0.14f));
}

} // namespace look
