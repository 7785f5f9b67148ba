/*
 * Emits, ages and draws 2D particles whose behaviour comes from a property list. create reads the
 * list through PlistReader, turns its text into numbers, colours and a texture, and returns an
 * autoreleased system. After that, update spawns particles through addParticle and steps them, and
 * visit turns those still living into triangles drawn in one call. Particles and texture
 * rectangles share an index: entry i of m_particles is drawn with entry i of m_slots, so the
 * particle count must stay within the slot count, which update checks before each spawn.
 */
#include "engine/ParticleSystemQuad.h"

#include "engine/GLStateCache.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/MatrixStack.h"
#include "engine/SAXParser.h"
#include "engine/ShaderCache.h"
#include "engine/TextureCache.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace engine {

namespace {

// Definitions are content; a system larger than this is cut down to it.
constexpr unsigned kMaxParticles = 10000;
// Embedded textures larger than this, decompressed, are refused.
constexpr size_t kMaxEmbeddedImage = 16u << 20;
constexpr float kPi = 3.14159265358979f;

// Uniform over -1 to 1 with both ends included: rand() at 0 gives -1, at RAND_MAX gives 1. It
// draws from the process-wide rand() sequence, so the number and order of calls decide what a
// given seed produces.
float RandomMinus1To1() {
    return static_cast<float>(rand()) / static_cast<float>(RAND_MAX) * 2.0f - 1.0f;
}

float Clamp01(float value) {
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}

float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// The top-level dictionary of a property list, every value as its text
// (true and false as "1" and "0"). Nested dictionaries and arrays are skipped.
class PlistReader : public SAXDelegator {
public:
    // Filled as the parse goes on; if a key occurs twice the later value replaces the earlier one.
    std::map<std::string, std::string> values;

    // Depth is raised before the dict test, so m_top holds the dictionary's own depth and its
    // direct children sit at m_top + 1. For a dict inside a root element, the root has depth 1,
    // m_top becomes 2, and keys and values are met at depth 3.
    void startElement(void*, const char* name, const char**) override {
        ++m_depth;
        m_text.clear();
        if (m_top == 0 && std::string(name) == "dict") m_top = m_depth;
    }
    // Values are stored on the closing tag, when their text is complete. A key element with text
    // "angle" sets m_key, and a following element with text "90" stores values["angle"] = "90".
    // Elements deeper than m_top + 1 fail the depth test, so keys inside a nested dictionary don't
    // leak into the result.
    void endElement(void*, const char* name) override {
        if (m_top > 0 && m_depth == m_top + 1) {
            std::string element = name;
            if (element == "key") {
                m_key = m_text;
            } else {
                // A value with no key before it is dropped. Nested containers are passed over
                // here, yet still reach the clear below.
                if (!m_key.empty() && element != "dict" && element != "array")
                    values[m_key] = element == "true" ? "1" : element == "false" ? "0" : m_text;
                // Clearing for skipped containers too keeps their key from being attached to the
                // next value.
                m_key.clear();
            }
        }
        // Only the first dictionary counts.
        if (m_depth == m_top) m_top = -1;
        // Must follow both depth comparisons above, which need the depth of the element that is
        // closing.
        --m_depth;
        m_text.clear();
    }
    // Appends because a SAX parser may deliver the text of one element in several pieces.
    void textHandler(void*, const char* s, int len) override { m_text.append(s, static_cast<size_t>(len)); }

private:
    // Number of elements open at the moment; the root element has depth 1.
    int m_depth = 0;
    // Depth of the top-level dictionary: 0 until it opens, -1 once it has closed.
    int m_top = 0;
    // Key waiting for its value; empty between pairs.
    std::string m_key;
    // Text since the latest opening or closing tag.
    std::string m_text;
};

// Falls back when the key is absent, its text is empty or doesn't start with a number, or the
// result is infinite or not a number, so the fields filled from it are finite. Text after a
// leading number is ignored: "12px" reads as 12.
float Number(const std::map<std::string, std::string>& values, const char* key, float fallback = 0) {
    auto it = values.find(key);
    if (it == values.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    float value = strtof(it->second.c_str(), &end);
    return end == it->second.c_str() || !std::isfinite(value) ? fallback : value;
}

std::string Text(const std::map<std::string, std::string>& values, const char* key) {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

// GL's numbers for the blend factors, as definition files give them.
gl::GLenum BlendFactor(float number, gl::GLenum fallback) {
    switch (static_cast<int>(number)) {
        case 0:
            return gl::kZero;
        case 1:
            return gl::kOne;
        case 0x300:
            return gl::kSrcColor;
        case 0x301:
            return gl::kOneMinusSrcColor;
        case 0x302:
            return gl::kSrcAlpha;
        case 0x303:
            return gl::kOneMinusSrcAlpha;
        case 0x304:
            return gl::kDstAlpha;
        case 0x305:
            return gl::kOneMinusDstAlpha;
        case 0x306:
            return gl::kDstColor;
        case 0x307:
            return gl::kOneMinusDstColor;
        default:
            return fallback;
    }
}

// Gathers six bits per character and emits a byte as soon as eight are there. For "TWFu", T is 19
// and W is 22, so the buffer holds 1238 with 12 bits; shifting right by 4 gives 77, the letter M,
// and 4 bits stay for the next byte. Fewer than eight bits left at the end are dropped.
std::string DecodeBase64(const std::string& text) {
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z')
            value = c - 'A';
        else if (c >= 'a' && c <= 'z')
            value = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            value = c - '0' + 52;
        else if (c == '+')
            value = 62;
        else if (c == '/')
            value = 63;
        else
            continue;  // padding and line breaks
        // Bytes already emitted stay in the upper part and are shifted out in time; unsigned
        // arithmetic makes that overflow well defined, and the 0xFF mask below hides them
        // meanwhile.
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

// Gzip or zlib data inflated; empty when it is neither or grows too large.
std::string Inflate(const std::string& data) {
    z_stream stream{};
    // 15 selects the largest window, and adding 32 makes zlib detect a gzip or zlib header by
    // itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return std::string();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char chunk[16384];
    int status = Z_OK;
    // Input that ends too early makes inflate report an error once it can get no further, which
    // ends the loop.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
        // Tested after each chunk, so memory use passes the limit by no more than about one chunk.
        // The error status also replaces a Z_STREAM_END from the same pass, so oversized data is
        // refused even if it was complete.
        if (out.size() > kMaxEmbeddedImage) status = Z_MEM_ERROR;
    }
    // Runs on failure as well, since zlib's internal state is freed here.
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : std::string();
}

// Returns a texture with one reference that the caller must release, or null if decoding,
// inflating or loading fails.
Texture2D* EmbeddedTexture(const std::string& base64) {
    std::string data = DecodeBase64(base64);
    // Data starting with byte 0x89 goes to the image loader as decoded; other data must inflate,
    // and if it can't, it becomes empty and the next line gives up.
    if (data.size() >= 2 && static_cast<unsigned char>(data[0]) != 0x89) data = Inflate(data);
    if (data.empty()) return nullptr;
    auto* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithImageData(reinterpret_cast<const unsigned char*>(data.data()), data.size())) {
        texture = new Texture2D();
        // safeRelease also nulls the pointer, so a failed init returns null rather than a deleted
        // object.
        if (!texture->initWithImage(image)) safeRelease(texture);
    }
    image->release();
    return texture;
}

}  // namespace

// A reference to the system's own vector, not a snapshot: later calls to update or resetSystem
// change what the caller sees.
const std::vector<QuadParticle>& hosttest::livingParticles(const ParticleSystemQuad& system) {
    return system.m_particles;
}

// The result belongs to the autorelease pool, so a caller that keeps it past the next drain must
// retain it. On failure the single reference is dropped here, which deletes the half-built system.
ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithDefinition(plistFile)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad::~ParticleSystemQuad() {
    safeRelease(m_texture);
}

// Fails when the file can't be parsed or asks for less than one particle. A missing texture is
// merely logged, and visit then draws with texture name 0.
bool ParticleSystemQuad::initWithDefinition(const std::string& plistFile) {
    PlistReader reader;
    SAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&reader);
    if (!parser.parse(plistFile)) {
        log("[ParticleSystemQuad] cannot read %s: %s", plistFile.c_str(), parser.lastError().c_str());
        return false;
    }
    const auto& v = reader.values;
    float total = Number(v, "maxParticles");
    if (!(total >= 1)) {
        log("[ParticleSystemQuad] %s defines no particles", plistFile.c_str());
        return false;
    }
    if (total > kMaxParticles) {
        log("[ParticleSystemQuad] %s asks for %.0f particles; %u are made", plistFile.c_str(), total,
            kMaxParticles);
        total = kMaxParticles;
    }
    // The slot count is the system's capacity from here on. It must be set before setTexture,
    // which fills the existing slots. A fractional maximum is cut: 2.9 makes 2 slots.
    m_slots.assign(static_cast<size_t>(total), Rect());
    // With the capacity reserved up front, spawning doesn't reallocate while particles stay within
    // the slots.
    m_particles.reserve(m_slots.size());

    m_angle = Number(v, "angle");
    m_angleVar = Number(v, "angleVariance");
    // -1, also the default, means emission without end; update tests for that exact value.
    m_duration = Number(v, "duration", -1);
    m_blendSource = BlendFactor(Number(v, "blendFuncSource", 1), gl::kOne);
    m_blendDestination = BlendFactor(Number(v, "blendFuncDestination", 0x303), gl::kOneMinusSrcAlpha);
    m_startColor = {Number(v, "startColorRed"), Number(v, "startColorGreen"), Number(v, "startColorBlue"),
                    Number(v, "startColorAlpha")};
    m_startColorVar = {Number(v, "startColorVarianceRed"), Number(v, "startColorVarianceGreen"),
                       Number(v, "startColorVarianceBlue"), Number(v, "startColorVarianceAlpha")};
    m_endColor = {Number(v, "finishColorRed"), Number(v, "finishColorGreen"), Number(v, "finishColorBlue"),
                  Number(v, "finishColorAlpha")};
    m_endColorVar = {Number(v, "finishColorVarianceRed"), Number(v, "finishColorVarianceGreen"),
                     Number(v, "finishColorVarianceBlue"), Number(v, "finishColorVarianceAlpha")};
    m_startSize = Number(v, "startParticleSize");
    m_startSizeVar = Number(v, "startParticleSizeVariance");
    m_endSize = Number(v, "finishParticleSize");
    m_endSizeVar = Number(v, "finishParticleSizeVariance");
    // Used by visit as a translation, so particle positions are relative to this point.
    m_position = {Number(v, "sourcePositionx"), Number(v, "sourcePositiony")};
    m_positionVar = {Number(v, "sourcePositionVariancex"), Number(v, "sourcePositionVariancey")};
    m_startSpin = Number(v, "rotationStart");
    m_startSpinVar = Number(v, "rotationStartVariance");
    m_endSpin = Number(v, "rotationEnd");
    m_endSpinVar = Number(v, "rotationEndVariance");
    m_mode = static_cast<int>(Number(v, "emitterType")) == 1 ? Mode::Radius : Mode::Gravity;
    m_gravity = {Number(v, "gravityx"), Number(v, "gravityy")};
    m_speed = Number(v, "speed");
    m_speedVar = Number(v, "speedVariance");
    m_radialAccel = Number(v, "radialAcceleration");
    m_radialAccelVar = Number(v, "radialAccelVariance");
    m_tangentialAccel = Number(v, "tangentialAcceleration");
    m_tangentialAccelVar = Number(v, "tangentialAccelVariance");
    // Radius mode runs from maxRadius to minRadius; the start has a variance, the end has none.
    m_startRadius = Number(v, "maxRadius");
    m_startRadiusVar = Number(v, "maxRadiusVariance");
    m_endRadius = Number(v, "minRadius");
    m_rotatePerSecond = Number(v, "rotatePerSecond");
    m_rotatePerSecondVar = Number(v, "rotatePerSecondVariance");
    m_life = Number(v, "particleLifespan");
    m_lifeVar = Number(v, "particleLifespanVariance");
    // As many particles as live at once, spread over one life.
    m_emissionRate = m_life > 0 ? static_cast<float>(m_slots.size()) / m_life : 0;

    Texture2D* texture = nullptr;
    std::string name = Text(v, "textureFileName");
    if (!name.empty()) {
        // The name is tried next to the definition first, then as given: for "fx/a.plist" and
        // "b.png" that is "fx/b.png", then "b.png". A name starting with a slash skips the first
        // attempt.
        size_t slash = plistFile.find_last_of('/');
        if (slash != std::string::npos && name[0] != '/')
            texture = TextureCache::getInstance()->addImage(plistFile.substr(0, slash + 1) + name);
        if (!texture) texture = TextureCache::getInstance()->addImage(name);
    }
    if (texture) {
        setTexture(texture);
    } else if (!Text(v, "textureImageData").empty()) {
        // setTexture takes its own reference, so the one returned here is released afterwards.
        // Both calls accept null.
        Texture2D* embedded = EmbeddedTexture(Text(v, "textureImageData"));
        setTexture(embedded);
        safeRelease(embedded);
    }
    if (!m_texture) log("[ParticleSystemQuad] %s has no usable texture", plistFile.c_str());
    return true;
}

// Resets every slot to the whole content of the new texture, so rectangles set through
// setTextureRectForQuad have to be set again afterwards. Null leaves the slots with a default
// size.
void ParticleSystemQuad::setTexture(Texture2D* texture) {
    assignRetained(m_texture, texture);
    Size content = texture ? texture->getContentSizeInPixels() : Size();
    for (Rect& slot : m_slots) slot = Rect{Point(), content};
}

// The rectangle is in pixels and belongs to the index, not to a particle: when update moves a
// particle into a freed place, that particle takes over the rectangle there. An index past the
// capacity is ignored.
void ParticleSystemQuad::setTextureRectForQuad(unsigned index, Rect pixels) {
    if (index < m_slots.size()) m_slots[index] = pixels;
}

// Also redirects living particles so that they reach the new colour at the end of their remaining
// life. The random offsets drawn at birth are reused, which keeps the spread between particles. A
// channel at 0.2 heading for 1.0 with 2 seconds left changes by 0.4 per second.
void ParticleSystemQuad::setEndColor(Color4F colour) {
    const bool same = colour.r == m_endColor.r && colour.g == m_endColor.g && colour.b == m_endColor.b &&
                      colour.a == m_endColor.a;
    m_endColor = colour;
    if (same) return;
    for (QuadParticle& p : m_particles) {
        if (p.timeToLive <= 0) continue;
        const float t = p.timeToLive;
        p.deltaColor.r = (Clamp01(colour.r + m_endColorVar.r * p.endVariance.r) - p.color.r) / t;
        p.deltaColor.g = (Clamp01(colour.g + m_endColorVar.g * p.endVariance.g) - p.color.g) / t;
        p.deltaColor.b = (Clamp01(colour.b + m_endColorVar.b * p.endVariance.b) - p.color.b) / t;
        p.deltaColor.a = (Clamp01(colour.a + m_endColorVar.a * p.endVariance.a) - p.color.a) / t;
    }
}

// Restarts emission with no particles; settings, texture and slot rectangles are kept.
void ParticleSystemQuad::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

// Ends emission only: particles already living are still advanced and drawn until their life runs
// out.
void ParticleSystemQuad::stopSystem() {
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0;
}

// Draws start and end values for one particle and stores the differences as rates per second, so
// update merely multiplies by time. It doesn't check the capacity; the caller must.
void ParticleSystemQuad::addParticle() {
    QuadParticle p;
    p.timeToLive = std::max(0.0f, m_life + m_lifeVar * RandomMinus1To1());
    p.position.x = m_positionVar.x * RandomMinus1To1();
    p.position.y = m_positionVar.y * RandomMinus1To1();
    Color4F start{Clamp01(m_startColor.r + m_startColorVar.r * RandomMinus1To1()),
                  Clamp01(m_startColor.g + m_startColorVar.g * RandomMinus1To1()),
                  Clamp01(m_startColor.b + m_startColorVar.b * RandomMinus1To1()),
                  Clamp01(m_startColor.a + m_startColorVar.a * RandomMinus1To1())};
    // Kept in the particle so that setEndColor can work out its end colour again. Braced lists are
    // evaluated left to right, which fixes which channel gets which random number.
    p.endVariance = {RandomMinus1To1(), RandomMinus1To1(), RandomMinus1To1(), RandomMinus1To1()};
    Color4F end{Clamp01(m_endColor.r + m_endColorVar.r * p.endVariance.r),
                Clamp01(m_endColor.g + m_endColorVar.g * p.endVariance.g),
                Clamp01(m_endColor.b + m_endColorVar.b * p.endVariance.b),
                Clamp01(m_endColor.a + m_endColorVar.a * p.endVariance.a)};
    float startSize = std::max(0.0f, m_startSize + m_startSizeVar * RandomMinus1To1());
    // -1: the particle keeps its start size.
    float endSize =
        m_endSize == -1 ? startSize : std::max(0.0f, m_endSize + m_endSizeVar * RandomMinus1To1());
    float startSpin = m_startSpin + m_startSpinVar * RandomMinus1To1();
    float endSpin = m_endSpin + m_endSpinVar * RandomMinus1To1();
    float angle = Radians(m_angle + m_angleVar * RandomMinus1To1());
    if (m_mode == Mode::Gravity) {
        float speed = m_speed + m_speedVar * RandomMinus1To1();
        // Angle 90 with speed 100 gives a direction of about (0, 100) units per second.
        p.direction = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = m_radialAccel + m_radialAccelVar * RandomMinus1To1();
        p.tangentialAccel = m_tangentialAccel + m_tangentialAccelVar * RandomMinus1To1();
    } else {
        float startRadius = m_startRadius + m_startRadiusVar * RandomMinus1To1();
        p.radius = startRadius;
        p.angle = angle;
        // Despite its name the field holds radians per second, as update adds it to an angle in
        // radians.
        p.degreesPerSecond = Radians(m_rotatePerSecond + m_rotatePerSecondVar * RandomMinus1To1());
        p.deltaRadius = p.timeToLive > 0 ? (m_endRadius - startRadius) / p.timeToLive : 0;
    }
    // A particle without life is never seen; its rates would divide by zero.
    if (p.timeToLive <= 0) return;
    const float t = p.timeToLive;
    p.color = start;
    p.deltaColor = {(end.r - start.r) / t, (end.g - start.g) / t, (end.b - start.b) / t,
                    (end.a - start.a) / t};
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / t;
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / t;
    m_particles.push_back(p);
}

// Spawns first, then advances, so new particles are aged by the whole step in the same call. The
// test is written to turn away a NaN step along with zero and negative ones.
void ParticleSystemQuad::update(float seconds) {
    if (!(seconds > 0)) return;
    if (m_active && m_emissionRate > 0) {
        // Seconds between two particles, the inverse of the emission rate. With 100 slots and a
        // life of 2 seconds the rate is 50 and the interval 0.02; a step of 0.05 spawns two
        // particles and leaves about 0.01 in the counter.
        const float rate = 1.0f / m_emissionRate;
        // Time isn't saved up while the system is full, so a freed slot isn't followed by a burst.
        if (m_particles.size() < m_slots.size()) m_emitCounter += seconds;
        while (m_particles.size() < m_slots.size() && m_emitCounter > rate) {
            addParticle();
            // Paid even if addParticle discarded a particle without life; otherwise the loop would
            // not end when none can live.
            m_emitCounter -= rate;
        }
        m_elapsed += seconds;
        if (m_duration != -1 && m_duration < m_elapsed) stopSystem();
    }
    size_t i = 0;
    while (i < m_particles.size()) {
        QuadParticle& p = m_particles[i];
        p.timeToLive -= seconds;
        if (p.timeToLive <= 0) {
            // The last particle takes the freed slot and is advanced in its place.
            p = m_particles.back();
            m_particles.pop_back();
            // The index stays, as the particle moved here has not been aged yet. If the dead
            // particle was itself the last one, the loop simply ends.
            continue;
        }
        if (m_mode == Mode::Gravity) {
            Point radial;
            float length = std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y);
            // At the exact centre there is no outward direction; the test avoids a division by
            // zero.
            if (length > 0) radial = {p.position.x / length, p.position.y / length};
            // The outward direction turned a quarter counterclockwise. It must be computed before
            // the next line scales radial by its own acceleration.
            Point tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
            radial = {radial.x * p.radialAccel, radial.y * p.radialAccel};
            p.direction.x += (radial.x + tangential.x + m_gravity.x) * seconds;
            p.direction.y += (radial.y + tangential.y + m_gravity.y) * seconds;
            // Uses the velocity just updated; swapping the two steps would change the paths.
            p.position.x += p.direction.x * seconds;
            p.position.y += p.direction.y * seconds;
        } else {
            p.angle += p.degreesPerSecond * seconds;
            p.radius += p.deltaRadius * seconds;
            // The position is rebuilt from angle and radius, replacing the random offset given at
            // birth. The minus signs put angle 0 at the left: radius 10 gives (-10, 0).
            p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r += p.deltaColor.r * seconds;
        p.color.g += p.deltaColor.g * seconds;
        p.color.b += p.deltaColor.b * seconds;
        p.color.a += p.deltaColor.a * seconds;
        p.size = std::max(0.0f, p.size + p.deltaSize * seconds);
        p.rotation += p.deltaRotation * seconds;
        ++i;
    }
}

// Builds six vertices per particle in member arrays, then draws them in one call. It changes no
// particle state.
void ParticleSystemQuad::visit() {
    const size_t count = m_particles.size();
    if (count == 0) return;
    // Six vertices of two floats for positions and texture coordinates, six of four floats for
    // colours.
    m_positions.resize(count * 12);
    m_colours.resize(count * 24);
    m_texCoords.resize(count * 12);
    // Slots are in pixels and are divided by the full texture size. Without a texture, 1 avoids
    // dividing by zero.
    const float width = m_texture ? static_cast<float>(m_texture->getPixelsWide()) : 1;
    const float height = m_texture ? static_cast<float>(m_texture->getPixelsHigh()) : 1;
    for (size_t i = 0; i < count; ++i) {
        const QuadParticle& p = m_particles[i];
        const float half = p.size / 2;
        // Negated so that positive rotation turns clockwise with y upwards: at 90 degrees the
        // corner (-5, -5) lands on (-5, 5).
        const float r = -Radians(p.rotation);
        const float cr = std::cos(r), sr = std::sin(r);
        const float x = p.position.x, y = p.position.y;
        // Corners bottom-left, bottom-right, top-left, top-right, turned about the centre.
        const float cornerX[4] = {-half, half, -half, half};
        const float cornerY[4] = {-half, -half, half, half};
        float px[4], py[4];
        for (int c = 0; c < 4; ++c) {
            px[c] = cornerX[c] * cr - cornerY[c] * sr + x;
            py[c] = cornerX[c] * sr + cornerY[c] * cr + y;
        }
        const Rect& slot = m_slots[i];
        // A slot starting at 32 and 32 wide in a texture 128 wide spans 0.25 to 0.5.
        const float left = slot.origin.x / width, right = (slot.origin.x + slot.size.width) / width;
        // Texture rows run downwards: the bottom corners take the rectangle's lower edge.
        const float bottom = (slot.origin.y + slot.size.height) / height, top = slot.origin.y / height;
        const float u[4] = {left, right, left, right};
        const float v[4] = {bottom, bottom, top, top};
        // Two triangles: bottom-left, bottom-right, top-left; bottom-right, top-right, top-left.
        const int order[6] = {0, 1, 2, 1, 3, 2};
        const float colour[4] = {Clamp01(p.color.r), Clamp01(p.color.g), Clamp01(p.color.b),
                                 Clamp01(p.color.a)};
        for (int k = 0; k < 6; ++k) {
            const int c = order[k];
            m_positions[i * 12 + k * 2] = px[c];
            m_positions[i * 12 + k * 2 + 1] = py[c];
            m_texCoords[i * 12 + k * 2] = u[c];
            m_texCoords[i * 12 + k * 2 + 1] = v[c];
            for (int ch = 0; ch < 4; ++ch) m_colours[i * 24 + k * 4 + ch] = colour[ch];
        }
    }
    GLProgram* program = ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor);
    // Leaves before pushMatrix, so the matrix stack stays balanced.
    if (!program) return;
    pushMatrix();
    translate(m_position.x, m_position.y, 0);
    scale(m_scaleX, m_scaleY, 1);
    bindTexture2D(m_texture ? m_texture->getName() : 0);
    blendFunc(m_blendSource, m_blendDestination);
    enableVertexAttribs(kVertexAttribFlag_PosColorTex);
    // Must come before the uniforms, because GL sets them on the program in use.
    program->use();
    program->setUniformsForBuiltins();
    program->setUniformLocationWith1i(program->getUniformLocationForName(GLProgram::kUniformSampler), 0);
    // These pointers refer to the member arrays, which must not be resized or freed before
    // DrawArrays has read them.
    gl::VertexAttribPointer(kVertexAttrib_Position, 2, gl::kFloat, 0, 0, m_positions.data());
    gl::VertexAttribPointer(kVertexAttrib_Color, 4, gl::kFloat, 0, 0, m_colours.data());
    gl::VertexAttribPointer(kVertexAttrib_TexCoords, 2, gl::kFloat, 0, 0, m_texCoords.data());
    gl::DrawArrays(gl::kTriangles, 0, static_cast<gl::GLsizei>(count * 6));
    popMatrix();
}

}  // namespace engine
