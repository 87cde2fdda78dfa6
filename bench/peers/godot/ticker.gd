extends Node
# One updating object (Ticker in peers.cpp).

var value = 0.0


func _process(delta):
	value += delta
