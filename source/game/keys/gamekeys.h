#pragma once
// The game's stored key texts: the key mask and the masked database key and archive password.
//
// The keys themselves are never stored: UnmaskKey builds them at run time from these texts.
// The data build takes the same texts (through tools/keytool) to encrypt the shipped databases
// and to pack the archives, so changing any of them means rebuilding the data.

namespace GameKeys
{
/// 32 printable characters; one mask serves both keys.
inline constexpr const char* KeyMask = "aMT4BhL>in9(znY~Hqd&#QPTz[HmO>vm";
/// The key of the encrypting database VFS, masked and Base64-encoded.
inline constexpr const char* MaskedDatabaseKey = "zIzGmPDuWQ/3WzX1BLLL1Nv4p9q8Y7Rt0L+jNFGgSLk=";
/// The password of the game's archives, masked and Base64-encoded; it holds neither '&' nor '='.
inline constexpr const char* MaskedArchivePassword = "6oDJju/+LkCUfnHgCPb4ysanppGHYqhg/L6ZS1KFYZE=";
} // namespace GameKeys
