#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace kamar {

// An RGBA image in memory, top row first. The GPU copy is made when it is first drawn and made
// again after changed() (the video player writes its frames this way).
class Texture {
public:
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // width × height × 4
    bool smooth = true;                // linear filtering; false: nearest
    bool repeat = true;                // wrap; false: clamp to the edge
    bool mipmaps = true;               // false for a picture that changes every frame (the video)

    void changed() { ++revision_; }
    std::uint64_t revision() const { return revision_; }

    Color pixel(int x, int y) const;
    void set_pixel(int x, int y, Color c);

    static std::shared_ptr<Texture> solid(Color c, int size = 1, std::string name = "");
    // What stands in for a picture that cannot be read: a magenta and black checkerboard that
    // no one takes for the picture.
    static std::shared_ptr<Texture> placeholder(std::string name);
    // Reads a PNG or JPEG. Nothing (and `error` says why) when it cannot.
    // Decoded pictures are kept by path (up to a budget) so a scene that comes back does not
    // decode them again; each call still returns its own copy, free to change. A file that was
    // rewritten since (another size or time) is read again.
    // Size only: the picture's width and height and no pixels, for a run that draws nothing
    // (headless), where decoding would be wasted.
    enum class Read { pixels, size_only };
    static std::shared_ptr<Texture> load(const std::string& path, std::string& error, Read read = Read::pixels);
    // The same from a picture file's bytes in memory (a model's embedded picture), not kept;
    // `name` names it in `error` and in the texture.
    static std::shared_ptr<Texture> decode(const std::uint8_t* data, std::size_t size, const std::string& name,
                                           std::string& error, Read read = Read::pixels);
    // Empties the cache of decoded pictures.
    static void forget_decoded();
    // Whether this file's decoded picture is kept (and the file unchanged since).
    static bool is_kept(const std::string& path);
    // Decodes these picture files on a thread of its own into the kept pictures, so that a
    // later load() of each is only a copy: the next scene's pictures, decoded while this one
    // shows. Files already kept, or that cannot be read, are passed over (load() then says why);
    // a second call adds to what is left to do. Returns at once.
    static void decode_ahead(std::vector<std::string> paths);
    // Waits until every file handed to decode_ahead so far is done.
    static void finish_decoding_ahead();

private:
    std::uint64_t revision_ = 1;
};

// PNG files for screenshots and tests. `rgba` is top row first.
// False when the file could not be written whole (a missing folder, a full disk), with the
// system's reason in `why` when asked.
bool write_png(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
               std::string* why = nullptr);
bool read_png(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);

}  // namespace kamar
