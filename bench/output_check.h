// Start-up check that the compared implementations agree on the benchmark
// inputs, so a fast but wrong Rc4Process cannot produce figures.
#pragma once

// Throws Exception naming the first disagreement. Needs OpenSslProviders.
void VerifyOutputsAgree();
