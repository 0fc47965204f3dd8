/*
 * Gathers fixed identifiers as compile-time strings, so that callers name a constant instead of
 * repeating a literal. It holds no state and needs no instance. A constant's name and its text
 * often differ, so search for both when tracing one.
 */
#pragma once

namespace zp {

// Advertisement placements and analytics event identifiers the host knows.
struct AdData {
    // Placements.
    static constexpr const char* adIDLevelwin_video = "level_win_video";
    static constexpr const char* adIDWpeaonLevel = "up_video";
    static constexpr const char* adIDOfflineVideo = "offline_video";
    static constexpr const char* adIDresurgence = "level_fail_video";
    static constexpr const char* adIDShield = "fhz_video";
    static constexpr const char* adIDGateling = "dj_video";
    static constexpr const char* adIDInfiniteEnergy = "kt_video";
    // Differs from `level_win_video` only by the suffix, yet is an identifier of its own.
    static constexpr const char* adIDLevelWin_Int = "level_win";
    // Likewise separate from `level_fail_video`, which is held by adIDresurgence.
    static constexpr const char* adIDLevelFail_Int = "level_fail";
    static constexpr const char* adIDGunVideo = "gun_video";

    // Analytics events (host method "UMOnEvent").
    static constexpr const char* adIDUnlockCount = "um_plus_game_qxhd";
    // The event texts share the prefix `um_plus_game_`, which no placement has.
    static constexpr const char* adIDNewGuidanceCount = "um_plus_game_xinshou";
    static constexpr const char* adIDChangeWeaponCount = "um_plus_game_huanqiang";
    static constexpr const char* adIDLookVideoCount = "um_plus_game_video";
    static constexpr const char* adIDGameDefeatedCount = "um_plus_game_faillevel";
    static constexpr const char* adIDPassLevelCount = "um_plus_game_finishlevel";
    static constexpr const char* adIDChangeShootModeCount = "um_plus_game_moshi";
    static constexpr const char* adIDWeaponUpLevelCount = "um_plus_game_shengji";
    static constexpr const char* adIDGameOne = "um_plus_game_one";
};

}  // namespace zp
