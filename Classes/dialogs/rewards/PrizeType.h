#pragma once

/// What a draw has brought, numbered as in the server's replies. Any other number shows as nothing.
enum class PrizeType { Coins = 1, Nothing = 2, VideoOffer = 3 };
