#pragma once
// The option settings applied to the running client, each to the service that owns it: the town renderer's
// level of detail, the music's and the sound effects' master volumes, the models' level-of-detail bias,
// the screen mode and the windows' fades.
class OptionSettings;

// The town renderer's factor: 0.03 less the town quality (from 0.03 down to 0.001).
void ApplyTownQuality(const OptionSettings& options);
// The music's master volume, or silence (-9600) at step 0; what plays takes it at once.
void ApplyBgmVolume(const OptionSettings& options);
// The sound effects' master volume, or 0.0 (silence) at step 0.
void ApplySoundVolume(const OptionSettings& options);
// The models' level-of-detail bias: 1.0 less the machine quality.
void ApplyMachineQuality(const OptionSettings& options);
// Full-screen off leaves full-screen for the window; on changes the screen to the chosen display mode.
void ApplyFullScreen(const OptionSettings& options);
// The UI manager's fades of inactive windows and of see-through (fixed) windows, in percent.
void ApplyInactiveFade(const OptionSettings& options);
void ApplySeeThroughFade(const OptionSettings& options);

// The music's and the sound effects' volumes.
void ApplyOptionVolumes(const OptionSettings& options);
// Every routine above, in the order they are listed.
void ApplyAllOptions(const OptionSettings& options);
