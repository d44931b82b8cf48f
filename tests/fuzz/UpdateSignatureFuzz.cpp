// Signature and key files as they come from the update host or the
// publisher's disk: either refused with a message, or exactly the size asked
// for and written back to the same bytes; and no signature made up from the
// input verifies under the maker's key, while what the key signs does.
#include "core/Error.h"
#include "fuzz/FuzzCheck.h"
#include "online/UpdateSignature.h"

using namespace zircon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const UpdateKeyPair key = UpdateSignature::generateKeyPair();
    const QByteArray input = fuzz::bytesOf(data, size);
    for (const qsizetype wanted :
         {UpdateSignature::kPublicKeySize, UpdateSignature::kPrivateKeySize, UpdateSignature::kSignatureSize}) {
        try {
            const QByteArray decoded = UpdateSignature::fromText(input, wanted, QStringLiteral("fuzz.sig"));
            FUZZ_CHECK(decoded.size() == wanted);
            FUZZ_CHECK(UpdateSignature::fromText(UpdateSignature::toText(decoded), wanted, QStringLiteral("again"))
                       == decoded);
            if (wanted == UpdateSignature::kSignatureSize)
                FUZZ_CHECK(!UpdateSignature::verify(input, decoded, key.publicKey));
        } catch (const Error& e) {
            FUZZ_CHECK(!e.text().isEmpty());
        }
    }
    // Raw bytes taken as a signature of themselves verify nothing.
    FUZZ_CHECK(!UpdateSignature::verify(input, input.left(UpdateSignature::kSignatureSize), key.publicKey));
    const QByteArray signature = UpdateSignature::sign(input, key.privateKey);
    FUZZ_CHECK(UpdateSignature::verify(input, signature, key.publicKey));
    FUZZ_CHECK(!UpdateSignature::verify(input + '\n', signature, key.publicKey));
    return 0;
}
