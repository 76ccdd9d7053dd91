#include "engine/draw/Renderer.h"

#include "engine/draw/Painter.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

const Atlas::Page* findPage(int id) {
    const auto& pages = Atlas::current().pages();
    const auto found = std::ranges::find(pages, id, &Atlas::Page::id);
    return found == pages.end() ? nullptr : found->get();
}

/// The border is transparent but keeps the edge's colours, which filtering mixes in.
Bitmap padded(const Bitmap& bitmap, int padding) {
    Bitmap result(bitmap.width + 2 * padding, bitmap.height + 2 * padding);
    for (int y = -padding; y < bitmap.height + padding; ++y) {
        for (int x = -padding; x < bitmap.width + padding; ++x) {
            const int insideX = std::clamp(x, 0, bitmap.width - 1);
            const int insideY = std::clamp(y, 0, bitmap.height - 1);
            Pixel& pixel = result.at(x + padding, y + padding) = bitmap.at(insideX, insideY);
            if (insideX != x || insideY != y)
                pixel.a = 0;
        }
    }
    return result;
}

/// An entry's art as its page's texture takes it.
Bitmap rasterised(const Atlas::Page& page, const Atlas::Entry& entry) {
    Bitmap bitmap = entry.art->rasterise(entry.width, entry.height);
    return page.shared ? padded(bitmap, Atlas::kPadding) : bitmap;
}

} // namespace

ArtAhead rasteriseAhead(const DrawList& list) {
    ArtAhead art;
    for (const DrawList::Batch& batch : list.batches)
        if (const Atlas::Page* page = findPage(batch.page))
            for (std::size_t at = 0; at < page->entries.size(); ++at)
                if (!art.contains({page->id, at}))
                    art.emplace(std::pair(page->id, at), rasterised(*page, page->entries[at]));
    return art;
}

Renderer::Renderer(SDL_Renderer* renderer) : target(renderer) {
    if (!target)
        throw std::runtime_error(std::string("cannot draw: ") + SDL_GetError());
    // OpenGL stores the bitmaps' own byte order as given, but would swap the other order back pixel by pixel as it
    // took each upload. The software renderer blends in the window's order, and rounds its edges a shade differently
    // from any other.
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(get(), &info) == 0;
    software = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    swapsRedAndBlue = !known || software;
}

SDL_Texture* Renderer::textureOf(int id) {
    const Atlas::Page* page = findPage(id);
    if (!page)
        return nullptr;
    Texture& texture = textures[id];
    if (!texture.handle) {
        // Both kinds of renderer keep either format as it is, with no second copy in memory.
        texture.handle.reset(SDL_CreateTexture(get(),
                                               swapsRedAndBlue ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32,
                                               SDL_TEXTUREACCESS_STATIC, page->width, page->height));
        SDL_SetTextureScaleMode(texture.handle.get(), SDL_ScaleModeLinear);
    }
    const int padding = page->shared ? Atlas::kPadding : 0;
    for (; texture.uploaded < page->entries.size(); ++texture.uploaded) {
        const Atlas::Entry& entry = page->entries[texture.uploaded];
        const auto early = ahead.find({id, texture.uploaded});
        Bitmap bitmap = early == ahead.end() ? rasterised(*page, entry) : std::move(early->second);
        if (early != ahead.end())
            ahead.erase(early);
        if (swapsRedAndBlue)
            for (Pixel& pixel : bitmap.pixels)
                std::swap(pixel.r, pixel.b);
        const SDL_Rect area{entry.x - padding, entry.y - padding, bitmap.width, bitmap.height};
        SDL_UpdateTexture(texture.handle.get(), &area, bitmap.pixels.data(), bitmap.width * 4);
    }
    return texture.handle.get();
}

void Renderer::render(const DrawList& list) {
    SDL_SetRenderDrawColor(get(), 0, 0, 0, 255);
    SDL_RenderClear(get());
    drawBatches(list);
}

SDL_Texture* Renderer::keptFrame(Vec2 size) {
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    int keptWidth = 0, keptHeight = 0;
    if (frame && (SDL_QueryTexture(frame.get(), nullptr, nullptr, &keptWidth, &keptHeight) != 0 || keptWidth != width ||
                  keptHeight != height))
        frame.reset();
    if (!frame && SDL_RenderTargetSupported(get()) && width > 0 && height > 0) {
        frame.reset(SDL_CreateTexture(get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
        if (frame)
            SDL_SetTextureBlendMode(frame.get(), SDL_BLENDMODE_NONE);
        frameShown = false;
    }
    return frame.get();
}

void Renderer::renderChanges(const DrawList& list, const Rect& changed) {
    // A change to all of it is drawn straight to the window, which leaves the kept copy behind.
    const bool whole = changed == Rect{{0, 0}, list.size};
    SDL_Texture* kept = whole ? nullptr : keptFrame(list.size);
    if (!kept || SDL_SetRenderTarget(get(), kept) != 0) {
        frameShown = false;
        render(list);
        return;
    }
    SDL_SetRenderDrawColor(get(), 0, 0, 0, 255);
    if (!std::exchange(frameShown, false)) {
        SDL_RenderClear(get());
        drawBatches(list);
    } else if (!changed.empty()) {
        const SDL_Rect area{static_cast<int>(changed.min.x), static_cast<int>(changed.min.y),
                            static_cast<int>(changed.width()), static_cast<int>(changed.height())};
        // The software renderer cuts a stretched picture at a clipping edge, or at a target's, where the edge falls
        // in its texels, rounded, so that the part would not match the same part of the whole picture: a stretch from
        // a few texels, as of a plain shape, may lose them all. The shapes that reach the change are drawn whole on a
        // second copy of the window, and the change copied from there.
        if (SDL_Texture* piece = software ? pieceOf(list.size) : nullptr;
            piece && SDL_SetRenderTarget(get(), piece) == 0) {
            SDL_SetRenderDrawBlendMode(get(), SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(get(), &area);
            drawBatches(list, &changed);
            SDL_SetRenderTarget(get(), kept);
            SDL_RenderCopy(get(), piece, &area, &area);
        } else {
            SDL_RenderSetClipRect(get(), &area);
            SDL_SetRenderDrawBlendMode(get(), SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(get(), &area);
            drawBatches(list);
            SDL_RenderSetClipRect(get(), nullptr);
        }
    }
    SDL_SetRenderTarget(get(), nullptr);
    SDL_RenderCopy(get(), kept, nullptr, nullptr);
    frameShown = true;
}

SDL_Texture* Renderer::pieceOf(Vec2 size) {
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    int pieceWidth = 0, pieceHeight = 0;
    if (piece && (SDL_QueryTexture(piece.get(), nullptr, nullptr, &pieceWidth, &pieceHeight) != 0 ||
                  pieceWidth != width || pieceHeight != height))
        piece.reset();
    if (!piece && width > 0 && height > 0) {
        piece.reset(SDL_CreateTexture(get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
        if (piece)
            SDL_SetTextureBlendMode(piece.get(), SDL_BLENDMODE_NONE);
    }
    return piece.get();
}

void Renderer::drawBatches(const DrawList& list, const Rect* part) {
    std::erase_if(textures, [](const auto& texture) { return !findPage(texture.first); });
    constexpr int kStride = sizeof(DrawList::Vertex);
    for (const DrawList::Batch& batch : list.batches) {
        SDL_Texture* texture = textureOf(batch.page);
        if (!texture)
            continue;
        SDL_SetTextureBlendMode(texture, batch.blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        const int* indices = list.indices.data() + batch.first;
        int count = batch.count;
        if (part) {
            // The software renderer draws two neighbouring triangles that make a rectangle as one picture, so a
            // triangle beside one that reaches the part is kept too.
            const int triangles = batch.count / 3;
            reaches.assign(static_cast<std::size_t>(triangles), 0);
            for (int triangle = 0; triangle < triangles; ++triangle) {
                Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
                for (int corner = 0; corner < 3; ++corner) {
                    const DrawList::Vertex& vertex =
                        list.vertices[static_cast<std::size_t>(indices[3 * triangle + corner])];
                    bounds = {glm::min(bounds.min, Vec2(vertex.x, vertex.y)),
                              glm::max(bounds.max, Vec2(vertex.x, vertex.y))};
                }
                reaches[static_cast<std::size_t>(triangle)] = !bounds.grown(1).intersection(*part).empty();
            }
            const auto reached = [&](int triangle) {
                return triangle >= 0 && triangle < triangles && reaches[static_cast<std::size_t>(triangle)];
            };
            reaching.clear();
            for (int triangle = 0; triangle < triangles; ++triangle)
                if (reached(triangle - 1) || reached(triangle) || reached(triangle + 1))
                    reaching.insert(reaching.end(), indices + 3 * triangle, indices + 3 * triangle + 3);
            indices = reaching.data();
            count = static_cast<int>(reaching.size());
            if (count == 0)
                continue;
        }
        const DrawList::Vertex& first = list.vertices.front();
        SDL_RenderGeometryRaw(get(), texture, &first.x, kStride, reinterpret_cast<const SDL_Color*>(&first.color),
                              kStride, &first.u, kStride, static_cast<int>(list.vertices.size()), indices, count,
                              sizeof(int));
    }
    ahead.clear();
}

} // namespace engine
