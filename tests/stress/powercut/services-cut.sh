# The services-cut part of tools/stress (docs/stress.md), sourced by it: the power-cut sweep with the services' own
# files cut as the game's are (services-cut.py), from the first call of each life. Every change that a service
# answered must be found after a start on any state, and the game and its services judged at one commit.
test_services_cut() {
    # The start that credits an open order under the two models of ext4, on every state at which the services' files
    # may lie otherwise than the calls left them.
    powercut_part services-cut.py services-cut \
        "services-cut: a start on every state that a power cut may leave of the game's and the services' files" \
        --whole-life \
        "--scenario open-order --model ordered --model renames --focus services --every ${powercut_every:-100000}"
}
