/*
 * Gives an effect test an engine of its own: the constructor saves the global block and points it
 * at in-memory files, a recording sound output and recording graphics, and the destructor puts the
 * old block back. Tests move time with AdvanceSeconds, render through Frame and read back the
 * vertices and sound calls the recorders kept. An effect made in a test body is destroyed before
 * the fixture, so its destructor still finds these graphics.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/render/effects/EffectGeometry.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/audio/QnRecordingAudioDevice.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/time/QnClock.h"
#include "tests/support/SoundFileBytes.h"

namespace effecttest {

// The engine's block as the effects find it: a manual clock (so the effects' timers and seeds are the
// test's), files with the effects' state blocks and sounds, recording graphics and a recording sound
// output.
class EffectTest : public testing::Test {
  protected:
    EffectTest() {
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        g.pAudio = &audio;
        g.frameTime = 0.5f;
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        paths.SetPath(QnPathSlot::SoundEffect, u"SE", -1);
        for (const char* name :
             {"3DFX_mflash.rss", "3DFX_nkexp.rss", "3DFX_criticalhit.rss", "3DFX_sanddust.rss",
              "3DFX_nukesmoke.rss", "3DFX_nukedust.rss", "3DFX_frpillar.rss"})
            files.AddFile(std::string("STATE/") + name, std::string_view("LIGHTING = FALSE;"));
        audio.InitSound(1, 2, 22050, 16);
        const std::vector<uint8_t> wav =
            testsupport::WavBytes(testsupport::SineSamples(1, 22050, 0.1, 440, 0.5), 1, 22050);
        for (const char* name : {"KQSE09004.RSR", "KQSE09006_1.RSR", "KQSE09006_2.RSR", "KQSE09006_3.RSR"})
            files.AddFile(std::string("SE/") + name, wav);
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        // Taken before the move, as graphics owns the back end from then on; the pointer is good
        // until graphics is reset.
        recorder = backEnd.get();
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), 800, 600);
        g.pGraphics = graphics.get();
    }
    ~EffectTest() override {
        // Destroyed while the global block still points here, before the old one returns.
        graphics.reset();
        *QN::g_pGlobal = saved_;
    }

    // Adding 0.5 rounds to the nearest 100 ns tick instead of truncating: 0.25 s is 2,500,000
    // ticks.
    void AdvanceSeconds(double seconds) { clock.Advance100ns(uint64_t(seconds * 1e7 + 0.5)); }

    std::vector<QnDeviceCall> Draws() const {
        std::vector<QnDeviceCall> draws;
        // DrawPrimitive calls are left out, so an effect that draws point lists shows no draws
        // here.
        for (const QnDeviceCall& call : recorder->calls)
            if (call.kind == QnDeviceCallKind::DrawIndexedPrimitive) draws.push_back(call);
        return draws;
    }
    // The vertices a draw read: every vertex of the bound buffer up to the draw's count.
    template <class Vertex>
    static std::vector<Vertex> Vertices(const QnDeviceCall& draw) {
        std::vector<Vertex> vertices(draw.vertices.size() / sizeof(Vertex));
        std::memcpy(vertices.data(), draw.vertices.data(), vertices.size() * sizeof(Vertex));
        // args[3] is the vertex count given to DrawIndexedPrimitive; the bound buffer can hold
        // more than the draw used.
        vertices.resize(std::min<size_t>(vertices.size(), draw.args[3]));
        return vertices;
    }
    // The vertices of the frame's one draw (none when it drew nothing).
    template <class Vertex>
    std::vector<Vertex> Frame(auto& effect) {
        // Cleared first, so the draws are those of this Render alone.
        recorder->calls.clear();
        effect.Render();
        const std::vector<QnDeviceCall> draws = Draws();
        EXPECT_LE(draws.size(), 1u);
        return draws.empty() ? std::vector<Vertex>{} : Vertices<Vertex>(draws[0]);
    }
    std::vector<std::string> SoundCalls(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : sound->calls)
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }

    QnManualClock clock{1'000'000'000};
    QnScopedClock scopedClock{clock};
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    // Owned by audio, which must stay declared after it, since members are built in the order of
    // their declaration.
    QnRecordingAudioDevice* sound = new QnRecordingAudioDevice();
    CQnAudio audio{std::unique_ptr<QnAudioDevice>(sound)};
    QnRecordingBackEnd* recorder = nullptr;
    std::unique_ptr<CQnGraphics> graphics;

  private:
    tagQN_GLOBAL saved_;
};

}  // namespace effecttest
