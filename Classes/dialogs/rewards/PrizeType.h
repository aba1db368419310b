#pragma once

/// What a draw has brought, numbered as in the server's replies. Any other number shows as nothing.
/// StillLocked is no draw: the server keeps the chest shut, and its wait restarts the countdown.
enum class PrizeType { StillLocked = 0, Coins = 1, Nothing = 2, VideoOffer = 3 };
