#pragma once
// Bound for the mission area's place in the container. The mission rules themselves live
// with the player's state (PlayerManager) and the definitions, so this holds nothing.

class MissionManager {};
