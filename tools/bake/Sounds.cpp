/*
 * Turns `<sound>` recipes into jobs that synthesize MP3 files. soundJobs collects instruments as
 * it meets them and gives each sound a copy of those so far. When a job runs, record places loose
 * tones and noises straight on a Track, lets a Performer turn `<play>` lines into voices, and then
 * finishes the track in a fixed order: reverb, loop or cut, normalize, encode.
 */
#include "tools/bake/Sounds.h"

#include <cmath>
#include <map>
#include <mutex>
#include <sstream>

#include "tools/bake/Cache.h"
#include "tools/bake/Expression.h"
#include "tools/bake/Track.h"

namespace bake {
namespace {

using Instruments = std::map<std::string, Element>;

// The fallback stands in for a missing attribute; one that is present is parsed, whatever it
// holds.
double number(const Element& element, std::string_view name, double fallback) {
    const std::string* text = element.find(name);
    return text != nullptr ? toNumber(*text) : fallback;
}

// Reads loose sounds and the partials of an instrument alike. In a loose sound `hz` is a
// frequency; in a partial it is a multiple of the note's pitch, so hz="2" sounds an octave above
// it.
Voice voiceOf(const Element& element) {
    if (element.tag != "tone" && element.tag != "noise") throw Error("unexpected <" + element.tag + ">");
    // About 13 samples at 44100 Hz, enough to keep the wave from starting with a jump.
    constexpr double kClickFreeAttack = 0.0003;
    return {.noise = element.tag == "noise",
            .start = number(element, "at", 0),
            .hertz = toNumber(element.get("hz")),
            .slide = number(element, "slide", 1),
            .gain = number(element, "gain", 1),
            .attack = number(element, "attack", kClickFreeAttack),
            .decay = toNumber(element.get("decay")),
            .pan = number(element, "pan", 0),
            .quality = number(element, "q", 1),
            .tremolo = number(element, "tremolo", 0)};
}

/// A pitch is a note such as A4, F#3 or Bb2, or a number.
double hertzOf(const std::string& pitch) {
    // The position in the string is the number of semitones above C, with dots for the black keys:
    // C is 0, F is 5, A is 9.
    const size_t letter = std::string_view("C.D.EF.G.A.B").find(pitch[0]);
    if (pitch.empty() || std::isupper(pitch[0]) == 0 || letter == std::string::npos) return toNumber(pitch);
    const int shift = pitch[1] == '#' ? 1 : pitch[1] == 'b' ? -1 : 0;
    const double octave = toNumber(pitch.substr(1 + std::abs(shift)));
    constexpr double kSemitonesToA4 = 4 * 12 + 9;
    // Counts semitones from A4, twelve to a doubling. F#3 is 36 + 5 + 1 - 57 = -15, which gives
    // about 185 Hz.
    return 440 * std::exp2((octave * 12 + static_cast<double>(letter) + shift - kSemitonesToA4) / 12);
}

/// Plays the notes of one `<play>` element.
class Performer {
public:
    // Keeps references to all but the tempo, so the elements and the track must outlive it.
    Performer(const Element& line, const Element& instrument, double beatSeconds, Track& track)
        : line_(line), instrument_(instrument), beatSeconds_(beatSeconds), track_(track) {}

    void perform() {
        constexpr double kBeatsInBar = 4;
        double beat = number(line_, "at", 0);
        for (const std::string& word : splitWords(line_.get("notes"))) {
            if (word == "|") {
                // A bar line plays nothing and just checks that the beat is a multiple of 4. The
                // tolerance allows for rounding in sums of fractions such as thirds.
                if (std::abs(std::remainder(beat, kBeatsInBar)) > 0.01)
                    throw Error("a bar ends on beat " + toText(beat));
                continue;
            }
            const size_t colon = word.find(':');
            const double beats =
                colon == word.npos ? number(line_, "step", 1) : toNumber(word.substr(colon + 1));
            // A word starting with - is a rest: it adds no voice, but its beats still pass. A4:0.5
            // lasts half a beat, and a bare A4 lasts `step`.
            if (word[0] != '-') chord(word.substr(0, colon), beat, beats);
            beat += beats;
        }
    }

private:
    /// Swing delays what falls between the beats.
    double secondsAt(double beat) const {
        // The delay is greatest halfway between beats. With a swing of 0.1, beat 1.5 is played at
        // 1.6 and beat 1.25 at 1.3, while whole beats stay put.
        const double fromBeat = std::abs(beat - std::round(beat));
        return (beat + 2 * fromBeat * number(line_, "swing", 0)) * beatSeconds_;
    }

    void chord(const std::string& pitches, double beat, double beats) {
        double start = secondsAt(beat);
        // Zero tells the track to let the note ring out in full. Both ends are swung, so a damped
        // note stops where the next one starts.
        const double held = number(instrument_, "damped", 0) != 0 ? secondsAt(beat + beats) - start : 0;
        // No player strikes twice alike.
        const double touch = 1 + number(instrument_, "uneven", 0) * std::sin(beat * 12.9898);
        std::istringstream list(pitches);
        // `strum` is in seconds and adds up: at 0.02 the three notes of C4+E4+G4 start 0, 0.02 and
        // 0.04 after the chord.
        for (std::string pitch; std::getline(list, pitch, '+'); start += number(line_, "strum", 0)) {
            for (const Element& partial : instrument_.children) {
                Voice voice = voiceOf(partial);
                voice.start += start;
                voice.hertz *= hertzOf(pitch);
                voice.gain *= number(line_, "gain", 1) * touch;
                voice.pan += number(line_, "pan", 0);
                voice.held = held;
                track_.add(voice);
            }
        }
    }

    const Element& line_;
    const Element& instrument_;
    double beatSeconds_;
    Track& track_;
};

std::string record(const Element& sound, const Instruments& instruments) {
    // Without a tempo a beat lasts one second. `length` counts beats, and so does `at` on a
    // `<play>`, but `at` on a tone or noise is in seconds.
    const double beatSeconds = 60 / number(sound, "tempo", 60);
    Track track;
    for (const Element& element : sound.children) {
        if (element.tag != "play") {
            track.add(voiceOf(element));
            continue;
        }
        const auto instrument = instruments.find(element.get("on"));
        if (instrument == instruments.end()) throw Error("unknown instrument " + element.get("on"));
        Performer(element, instrument->second, beatSeconds, track).perform();
    }
    // Reverb comes before the loop or cut, so that its tail is folded into the start or trimmed.
    // Normalizing follows both, since they change the peak.
    track.reverberate(number(sound, "room", 0));
    const double seconds = toNumber(sound.get("length")) * beatSeconds;
    if (number(sound, "loop", 0) != 0) {
        track.loop(seconds);
    } else {
        track.cut(seconds);
    }
    const double peak = toNumber(sound.get("peak"));
    if (peak > 0) throw Error("a peak above 0 dB clips");
    track.normalize(peak);
    // The encoder fills its shared tables whenever it starts.
    static std::mutex encoder;
    // Taken just for encoding, so other threads can go on synthesizing meanwhile.
    const std::lock_guard lock(encoder);
    return track.mp3();
}

}  // namespace

std::vector<Job> soundJobs(const Path& folder, const std::vector<Element>& recipes) {
    Instruments instruments;
    std::string orchestra;
    std::vector<Job> jobs;
    for (const Element& recipe : recipes) {
        if (recipe.tag == "instrument") {
            // A sound knows the instruments listed above it, and a repeated name replaces the
            // earlier one for the sounds that follow.
            instruments[recipe.get("name")] = recipe;
            orchestra += writeMarkup(recipe);
            continue;
        }
        if (recipe.tag != "sound") throw Error("expected <sound> or <instrument>, not <" + recipe.tag + ">");
        jobs.push_back({.outputs = {(folder / (recipe.get("name") + ".mp3")).string()},
                        .recipe = orchestra + writeMarkup(recipe),
                        .make = [recipe, instruments](const Job& job, const Job::Images&) {
                            // The key covers the text of all instruments listed so far, so
                            // changing one gives new keys to the sounds below it, even those that
                            // do not play it.
                            return Job::Contents{cached(digest(bakerVersion() + job.recipe),
                                                        [&] { return record(recipe, instruments); })};
                        }});
    }
    return jobs;
}

}  // namespace bake
